/*
 * Adds both camera rig components to the given registry; files that name them can be loaded once
 * this has run.
 */
#include "platform/camera_rig/camera_rig_types.h"

#include "platform/assets/component_registry.h"
#include "platform/camera_rig/target_group.h"
#include "platform/camera_rig/virtual_camera.h"

namespace lump {

void RegisterCameraRigTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<TargetGroup>();
  registry.RegisterComponent<VirtualCamera>();
}

}  // namespace lump
