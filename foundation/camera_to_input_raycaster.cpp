#include "foundation/camera_to_input_raycaster.h"

#include "foundation/screen_point_queries.h"

namespace lump::CameraToInputRaycaster {

bool TryHitRay(const World& world, const Camera& camera, Vector3 inputPosition, Transform*& hit) {
  const CameraRayQuery* physics = world.Find<CameraRayQuery>();
  hit = physics ? physics->Raycast(camera, inputPosition) : nullptr;
  return hit != nullptr;
}

}  // namespace lump::CameraToInputRaycaster
