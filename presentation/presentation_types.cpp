#include "presentation/presentation_types.h"

#include "platform/core/game_object.h"

#include "platform/assets/component_registry.h"
#include "presentation/animator_event_handlers_broadcast.h"
#include "presentation/canvas_group_fader.h"
#include "presentation/humanoid_ik_controller.h"
#include "presentation/level_sea_color.h"
#include "presentation/object_rotators.h"
#include "presentation/object_shake.h"
#include "presentation/polygon_sea_controller.h"
#include "presentation/ragdoll_animation_blender.h"
#include "presentation/scene_helpers.h"
#include "presentation/spherical_arrangement_linear_updater.h"
#include "presentation/spherical_arrangement_ping_pong_updater.h"
#include "presentation/transform_chaser.h"
#include "presentation/transform_copiers.h"
#include "presentation/ui_relative_transform.h"
#include "presentation/virtual_camera_controller.h"

namespace lump {

void RegisterPresentationTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<SphericalArrangementController>();
  registry.RegisterComponent<SphericalArrangementLinearUpdater>();
  registry.RegisterComponent<SphericalArrangementPingPongUpdater>();
  registry.RegisterComponent<PolygonSeaController>();
  registry.RegisterComponent<LevelSeaColor>();
  registry.RegisterComponent<TransformChaser>();
  registry.RegisterComponent<TransformSynchronization>();
  registry.RegisterComponent<SyncTransform>();
  registry.RegisterComponent<VirtualCameraController>();
  registry.RegisterComponent<LookAtCamera>();
  registry.RegisterComponent<AutoRotation>();
  registry.RegisterComponent<RandomRotationAwaken>();
  registry.RegisterComponent<UIRelativeTransform>();
  registry.RegisterComponent<ObjectShake>();
  registry.RegisterComponent<CanvasGroupFader>();
  registry.RegisterComponent<FadeInOnEnable>();
  registry.RegisterComponent<SliderValueVisibility>();
  registry.RegisterComponent<DisableObjectsOnAwake>();
  registry.RegisterComponent<AnimatorEventHandlersBroadcast>();
  registry.RegisterComponent<RagdollController>();
  registry.RegisterComponent<RagdollAnimationBlender>();
  registry.RegisterComponent<HumanoidIKController>();
}

}  // namespace lump
