#pragma once

#include "platform/core/world.h"

namespace lump {

class Camera;

namespace CameraToInputRaycaster {

// Casts a physics ray from `camera` through the screen point `inputPosition`, without a
// distance limit; `hit` gets the transform of the object hit, for the current call.
bool TryHitRay(const World& world, const Camera& camera, Vector3 inputPosition, Transform*& hit);

}  // namespace CameraToInputRaycaster
}  // namespace lump
