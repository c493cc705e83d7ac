#include "game_flow/level/level.h"

#include <cstdio>

#include "economy/infinite_evolution_manager.h"
#include "foundation/enum_name.h"
#include "game_flow/ui_manager.h"
#include "platform/core/world.h"

namespace lump {

namespace {

// The lump as the economy drives it: sized and given its capacity from the
// upgrade levels, shown its payments, and paid for each abduction's weight.
// The economy outlives the level, so the lump it holds may be gone: then it
// drives nothing.
class PlayerLump final : public IEvolutionPlayer {
 public:
  explicit PlayerLump(lump::Player& player) : _player(&player) {}

  void SizeUp(int32_t level) override {
    if (_player) _player->SizeUp(level);
  }
  void UpdateCatchableVictimCount(int32_t level) override {
    if (_player) _player->UpdateCatchableVictimCount(level);
  }
  void OnIncome(int32_t price) override {
    if (_player) _player->OnIncome(price);
  }
  Subscription SubscribeAbductions(AbductionHandler handler) override {
    if (!_player) return {};
    return _player->OnAbductionVictim.Subscribe(
        [handler = std::move(handler)](const AbductionData& data) { handler(data.IncomeWeight); });
  }

 private:
  Ref<lump::Player> _player;
};

}  // namespace

void Level::InitLevel(UIManager* uiManager, EvolutionManagerBase* infiniteEvolutionManager) {
  LevelBase::InitLevel(uiManager, infiniteEvolutionManager);
  if (uiManager) uiManager->Initialize();
  lump::Player* player = _player.Get();
  player->Initialize();
  _infiniteEvolutionManager = infiniteEvolutionManager;
  if (infiniteEvolutionManager)
    _nextLevelSubscription =
        infiniteEvolutionManager->OnBuyNextLevelAuthority.Subscribe([this] { _isCleared = true; });
  // The economy sizes the lump from the save record; without one the lump starts at level 1.
  auto* economy = dynamic_cast<InfiniteEvolutionManager*>(infiniteEvolutionManager);
  if (economy) {
    economy->Initialize(_pricesSheetScriptableObject, std::make_shared<PlayerLump>(*player),
                        Ref<Behaviour>(_stageManager.Get()));
    return;
  }
  player->SizeUp(1);
  player->UpdateCatchableVictimCount(1);
}

void Level::ManualFixedUpdate(GameStateMachine& gameStateMachine,
                              InputController& inputController) {
  _player->ManualFixedUpdate(gameStateMachine, inputController);
  char line[96];
  std::snprintf(line, sizeof line, "%s state: %s", gameObject().Name().c_str(),
                EnumName(gameStateMachine.CurrentState()));
  world().Status().Set("level", line);
}

}  // namespace lump
