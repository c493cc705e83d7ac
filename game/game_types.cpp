// The game's side of the application shell's seam: every game module's
// component types, by the names scenes, prefabs and levels use.
#include "platform/app/game_types.h"

#include "ads/ads_types.h"
#include "audio/audio_types.h"
#include "economy/economy_types.h"
#include "foundation/foundation_types.h"
#include "foundation/physics_events/physics_events_types.h"
#include "game/cash_in_shake.h"
#include "game/income_edge_arrow.h"
#include "game/kill_area_ragdoll.h"
#include "game/level_hud.h"
#include "game/onboarding_hint.h"
#include "game/sign_clear_of_catch_count.h"
#include "game/vibration_feedback.h"
#include "game/water_splash.h"
#include "game_flow/game_flow_types.h"
#include "game_flow/level/level_types.h"
#include "gpu_animation/gpu_animation_types.h"
#include "platform/assets/component_registry.h"
#include "player/player_types.h"
#include "presentation/presentation_types.h"
#include "stage/stage_types.h"
#include "victims/victims_types.h"

namespace lump {

// Fills the one registry it is given, first through each module's own function and then with the
// components that belong to no module. A new component class needs a line in its module's function
// or in the list below before scene data can name it.
void RegisterGameTypes(ComponentRegistry& registry) {
  RegisterFoundationTypes(registry);
  // KillAreaRagdoll below subscribes to this module's CollisionEventHandlersBroadcast, so a scene
  // with that ragdoll glue needs these types registered too.
  RegisterPhysicsEventsTypes(registry);
  RegisterGameFlowTypes(registry);
  RegisterGPUAnimationTypes(registry);
  RegisterVictimsTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterStageTypes(registry);
  RegisterLevelTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterPresentationTypes(registry);
  RegisterAdsTypes(registry);
  // Scene glue between the game folders.
  registry.RegisterComponent<CashInShake>();
  // Scene data uses the name given to LUMP_COMPONENT in the header, as in {"type":
  // "KillAreaRagdoll"}, so a rename has to reach the scene and prefab data as well.
  registry.RegisterComponent<KillAreaRagdoll>();
  registry.RegisterComponent<OnboardingHint>();
  registry.RegisterComponent<LevelHud>();
  registry.RegisterComponent<IncomeEdgeArrow>();
  registry.RegisterComponent<VibrationFeedback>();
  registry.RegisterComponent<WaterSplash>();
  registry.RegisterComponent<SignClearOfCatchCount>();
  RegisterAudioGameTypes(registry);
}

}  // namespace lump
