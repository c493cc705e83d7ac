/*
 * Adds the game flow's types to a registry the caller owns, so that asset files can name them. It
 * has to run before a scene or level that uses them is loaded, as GameFlowTestWorld does in its
 * constructor.
 */
#include "game_flow/game_flow_types.h"

#include "game_flow/level_complete.h"
#include "game_flow/level_list_scriptable_object.h"
#include "game_flow/level_manager.h"
#include "game_flow/level_result_ui_animation.h"
#include "game_flow/main.h"
#include "game_flow/ui_manager.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterGameFlowTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Main>();
  registry.RegisterComponent<LevelManager>();
  registry.RegisterComponent<UIManager>();
  registry.RegisterComponent<LevelResultUIAnimation>();
  registry.RegisterComponent<LevelComplete>();
  registry.RegisterScriptableObject<LevelListScriptableObject>();
}

}  // namespace lump
