/*
 * Copies the main camera's rotation each fixed step; without a main camera the object keeps its
 * own.
 */
#include "presentation/look_at_camera.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace lump {

void LookAtCamera::FixedUpdate() {
  if (Camera* camera = Camera::Main(world()))
    transform().SetRotation(camera->transform().Rotation());
}

}  // namespace lump
