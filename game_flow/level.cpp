/*
 * Connects a newly built level to the result screen, the player and the economy, then steps the
 * player and publishes a status line. InitLevel has to run first, because it prepares the player
 * and subscribes to the purchase that sets _isCleared.
 */
#include "game_flow/level.h"

#include <cstdio>

#include "foundation/enum_name.h"
#include "game_flow/ui_manager.h"
#include "platform/assets/component_registry.h"
#include "platform/core/world.h"

namespace lump {

void RegisterLevelTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Level>();
}

void Level::InitLevel(UIManager* uiManager, EvolutionManagerBase* infiniteEvolutionManager) {
  LevelBase::InitLevel(uiManager, infiniteEvolutionManager);
  if (uiManager) uiManager->Initialize();
  lump::Player* player = _player.Get();
  if (!player) {
    // Returning here also skips the purchase subscription; ManualFixedUpdate tolerates the missing
    // player too.
    world().Log().Error("[Level] " + gameObject().Name() + " has no player");
    return;
  }
  player->Initialize();
  _infiniteEvolutionManager = infiniteEvolutionManager;
  if (infiniteEvolutionManager)
    _nextLevelSubscription =
        infiniteEvolutionManager->OnBuyNextLevelAuthority.Subscribe([this] { _isCleared = true; });
  // The lump starts at size and capacity level 1 until the economy sizes it from the record.
  player->SizeUp(1);
  player->UpdateCatchableVictimCount(1);
}

void Level::ManualFixedUpdate(GameStateMachine& gameStateMachine,
                              InputController& inputController) {
  if (lump::Player* player = _player.Get())
    player->ManualFixedUpdate(gameStateMachine, inputController);
  char line[96];
  // A long name is cut short: 95 characters fit, plus the terminator.
  std::snprintf(line, sizeof line, "%s state: %s", gameObject().Name().c_str(),
                EnumName(gameStateMachine.CurrentState()));
  world().Status().Set("level", line);
}

}  // namespace lump
