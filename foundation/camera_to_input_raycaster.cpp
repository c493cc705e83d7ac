/*
 * Finds the object under a screen point by casting a camera ray into the world's physics.
 */
#include "foundation/camera_to_input_raycaster.h"

#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace lump::CameraToInputRaycaster {

bool TryHitRay(const World& world, const Camera& camera, Vector3 inputPosition, Transform*& hit) {
  RaycastHit physicsHit;
  PhysicsWorld* physics = world.Find<PhysicsWorld>();
  // A world without physics counts as a miss, and a miss overwrites the caller's pointer with
  // null.
  hit = physics && physics->Raycast(camera.ScreenPointToRay(inputPosition), physicsHit)
            ? physicsHit.transform()
            : nullptr;
  return hit != nullptr;
}

}  // namespace lump::CameraToInputRaycaster
