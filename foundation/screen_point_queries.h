#pragma once
// What lies under a screen point, as the physics world sees it. A system
// that can answer installs its answerer into the world
// (`world.Install<CameraRayQuery>(...)`); in a world without one nothing lies
// under any point.

#include "platform/core/transform.h"

namespace lump {

class Camera;

class CameraRayQuery {
 public:
  virtual ~CameraRayQuery() = default;
  // The transform of the first object a ray from `camera` through the pixel hits, without
  // a distance limit; null when it hits nothing.
  virtual Transform* Raycast(const Camera& camera, Vector3 screenPoint) const = 0;
};

}  // namespace lump
