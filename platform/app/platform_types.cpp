/*
 * Fills the registry it is given by passing it to each engine module in turn; GameApp does this
 * before the game adds its own types and before the resource store receives the same registry.
 */
#include "platform/app/game_types.h"

#include "platform/animation/animation_types.h"
#include "platform/assets/component_registry.h"
#include "platform/audio/audio_types.h"
#include "platform/camera_rig/camera_rig_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace lump {

// Each engine module with prefab-visible components registers them here.
void RegisterPlatformTypes(ComponentRegistry& registry) {
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
  RegisterCameraRigTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterAudioTypes(registry);
}

}  // namespace lump
