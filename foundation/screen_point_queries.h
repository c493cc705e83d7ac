#pragma once
// What lies under a screen point, as the UI event system and the physics
// world see it. A system that can answer installs its answerer into the
// world (`world.Install<UiPointQuery>(...)`); in a world without one nothing
// lies under any point.

#include "platform/core/transform.h"

namespace lump {

class Camera;

class UiPointQuery {
 public:
  virtual ~UiPointQuery() = default;
  // True when at least one UI element is under pixel (x, y).
  virtual bool HitsAnyElement(Vector2 screenPoint) const = 0;
};

class CameraRayQuery {
 public:
  virtual ~CameraRayQuery() = default;
  // The transform of the first object a ray from `camera` through the pixel hits, without
  // a distance limit; null when it hits nothing.
  virtual Transform* Raycast(const Camera& camera, Vector3 screenPoint) const = 0;
};

}  // namespace lump
