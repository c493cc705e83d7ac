/*
 * Hands each presentation behaviour class to the registry, so that a scene object can list it
 * under "type" and have its fields filled through Reflect. It has to run before a scene that uses
 * these behaviours is loaded; the test fixture does so in its constructor, ahead of opening the
 * store.
 */
#include "presentation/presentation_types.h"

#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "presentation/animator_event_handlers_broadcast.h"
#include "presentation/auto_rotation.h"
#include "presentation/canvas_group_fader.h"
#include "presentation/disable_objects_on_awake.h"
#include "presentation/fade_in_on_enable.h"
#include "presentation/humanoid_ik_controller.h"
#include "presentation/level_sea_color.h"
#include "presentation/look_at_camera.h"
#include "presentation/object_shake.h"
#include "presentation/polygon_sea_controller.h"
#include "presentation/ragdoll_animation_blender.h"
#include "presentation/ragdoll_controller.h"
#include "presentation/random_rotation_awaken.h"
#include "presentation/slider_value_visibility.h"
#include "presentation/spherical_arrangement_controller.h"
#include "presentation/spherical_arrangement_linear_updater.h"
#include "presentation/spherical_arrangement_ping_pong_updater.h"
#include "presentation/splash_drops.h"
#include "presentation/sync_transform.h"
#include "presentation/transform_chaser.h"
#include "presentation/transform_synchronization.h"
#include "presentation/ui_relative_transform.h"
#include "presentation/virtual_camera_controller.h"

namespace lump {

// Covers the presentation behaviours alone. Types they refer to, such as MeshRenderer, Animator or
// Rigidbody, are not registered here, so the caller has to see to those as well. A new behaviour
// needs its header above and one line here.
void RegisterPresentationTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<SphericalArrangementController>();
  registry.RegisterComponent<SphericalArrangementLinearUpdater>();
  registry.RegisterComponent<SphericalArrangementPingPongUpdater>();
  registry.RegisterComponent<PolygonSeaController>();
  registry.RegisterComponent<SplashDrops>();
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
  // Scenes give a RagdollController its Animator and root Rigidbody by reference, so a world that
  // loads such a scene also needs the animation and physics types; RagdollTest registers both
  // itself.
  registry.RegisterComponent<RagdollController>();
  registry.RegisterComponent<RagdollAnimationBlender>();
  registry.RegisterComponent<HumanoidIKController>();
}

}  // namespace lump
