#pragma once
// The game's level, on the root of each level template: it binds the freshly
// built level to the result screen and the economy, steps the lump on every
// fixed step and reports the level cleared (the next level was bought) or
// failed (the lump entered a failing area). It shows
// "level: NAME state: STATE" on the world's status board.

#include <memory>

#include "economy/prices_sheet_scriptable_object.h"
#include "game_flow/evolution_manager_base.h"
#include "game_flow/level_base.h"
#include "platform/assets/asset.h"
#include "player/player.h"
#include "stage/stage_manager.h"

namespace lump {

class Level final : public LevelBase {
  LUMP_COMPONENT(Level)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_player", _player);
    v.Required("_stageManager", _stageManager);
    v.Required("_pricesSheetScriptableObject", _pricesSheetScriptableObject);
  }

  bool IsCleared() const override { return _isCleared; }
  bool IsFailed() const override { return _player->IsFailed(); }
  bool IsNeededRestart() const override { return false; }
  bool IsStartedLevel() const { return _isStartedLevel; }
  lump::Player* Player() const { return _player.Get(); }
  StageManager* GetStageManager() const { return _stageManager.Get(); }
  const std::shared_ptr<lump::PricesSheetScriptableObject>& PricesSheetScriptableObject() const {
    return _pricesSheetScriptableObject;
  }

  void InitLevel(UIManager* uiManager, EvolutionManagerBase* infiniteEvolutionManager) override;
  void StartLevel() override { _isStartedLevel = true; }
  void ManualFixedUpdate(GameStateMachine& gameStateMachine,
                         InputController& inputController) override;
  void ManualUpdate(GameStateMachine&, InputController&) override {}
  void ManualLateUpdate(GameStateMachine&, InputController&) override {}

 private:
  bool _isStartedLevel = false;
  Ref<EvolutionManagerBase> _infiniteEvolutionManager;
  Ref<lump::Player> _player;
  Ref<StageManager> _stageManager;
  std::shared_ptr<lump::PricesSheetScriptableObject> _pricesSheetScriptableObject;
  bool _isCleared = false;
  // Ends with this level, so a level destroyed earlier is never marked cleared.
  Subscription _nextLevelSubscription;
};

}  // namespace lump
