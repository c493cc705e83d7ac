#include "game_flow/level/level.h"

#include <cstdio>

#include "economy/infinite_evolution_manager.h"
#include "foundation/enum_name.h"
#include "game_flow/ui_manager.h"
#include "platform/assets/component_registry.h"
#include "platform/core/world.h"

namespace lump {

namespace {

// The lump as the economy drives it: sized and given its capacity from the
// upgrade levels, shown its payments, and paid for each abduction's weight.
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

void RegisterLevelTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Level>();
}

void Level::InitLevel(UIManager* uiManager, EvolutionManagerBase* infiniteEvolutionManager) {
  LevelBase::InitLevel(uiManager, infiniteEvolutionManager);
  if (uiManager) uiManager->Initialize();
  lump::Player* player = _player.Get();
  if (!player) {
    world().Log().Error("[Level] " + gameObject().Name() + " has no player");
    return;
  }
  player->Initialize();
  _infiniteEvolutionManager = infiniteEvolutionManager;
  if (infiniteEvolutionManager)
    _nextLevelSubscription =
        infiniteEvolutionManager->OnBuyNextLevelAuthority.Subscribe([this] { _isCleared = true; });
  // The economy sizes the lump from the save record; without one (or without this level's
  // prices) the lump starts at level 1.
  auto* economy = dynamic_cast<InfiniteEvolutionManager*>(infiniteEvolutionManager);
  if (economy && !_pricesSheetScriptableObject)
    world().Log().Error("[Level] " + gameObject().Name() + " has no price sheet");
  if (economy && _pricesSheetScriptableObject) {
    economy->Initialize(_pricesSheetScriptableObject, std::make_shared<PlayerLump>(*player),
                        Ref<Behaviour>(_stageManager.Get()));
    return;
  }
  player->SizeUp(1);
  player->UpdateCatchableVictimCount(1);
}

void Level::ManualFixedUpdate(GameStateMachine& gameStateMachine,
                              InputController& inputController) {
  if (lump::Player* player = _player.Get())
    player->ManualFixedUpdate(gameStateMachine, inputController);
  char line[96];
  std::snprintf(line, sizeof line, "%s state: %s", gameObject().Name().c_str(),
                EnumName(gameStateMachine.CurrentState()));
  world().Status().Set("level", line);
}

}  // namespace lump
