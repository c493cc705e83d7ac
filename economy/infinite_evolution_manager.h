#pragma once
// The economy: pays for every abduction, sells the three upgrades and the
// next level through the shop's four item models, applies each upgrade to
// the level's lump and stores the save record after every change of money.
// Upgrades live inside one level: NextLevel resets them with the money.
//
// Money never wraps: payments, sums and charges saturate at the ends of the
// 32-bit range, and a price beyond it makes its item unbuyable.
//
// The income per second shows what the player really earns: the money paid
// over the last 10 seconds, divided by 10. Until the first payment after a
// level starts it shows the expectation from the income value, the base
// income count and averaging time, and the speed-up gain keeper's value.

#include <memory>
#include <vector>

#include "economy/evolution_player.h"
#include "economy/gain_keeper.h"
#include "economy/income_view.h"
#include "economy/money_balance_view.h"
#include "economy/prices_sheet_scriptable_object.h"
#include "economy/purchasable_item_model.h"
#include "game_flow/evolution_manager_base.h"

namespace lump {

class InfiniteEvolutionManager final : public EvolutionManagerBase {
  LUMP_COMPONENT(InfiniteEvolutionManager)

 public:
  static constexpr float kIncomeWindowSeconds = 10;

  void Reflect(FieldVisitor& v) override {
    v("_sizeUpLumpPurchasableItemModel", _sizeUpLumpPurchasableItemModel);
    v("_gainAbsorptionRatePurchasableItemModel", _gainAbsorptionRatePurchasableItemModel);
    v("_increaseIncomePurchasableItemModel", _increaseIncomePurchasableItemModel);
    v("_nextLevelPurchasableItemModel", _nextLevelPurchasableItemModel);
    v("_moneyBalanceView", _moneyBalanceView);
    v("_incomeView", _incomeView);
    v("_speedUpGainKeeper", _speedUpGainKeeper);
    v("_baseIncomeCountPerSec", _baseIncomeCountPerSec);
    v("_baseIncomeAverageSec", _baseIncomeAverageSec);
  }

  void Awake() override;
  void FixedUpdate() override;

  void Prepare(std::shared_ptr<SaveData> saveData) override { _saveData = std::move(saveData); }
  // Binds the economy to a freshly built level. `stageManager` is only kept.
  void Initialize(std::shared_ptr<PricesSheetScriptableObject> pricesSheetScriptableObject,
                  std::shared_ptr<IEvolutionPlayer> player, Ref<Behaviour> stageManager);
  void NextLevel(int32_t levelIndex) override;
  void SetShopOpen(bool isOpen) override;

  int32_t CurrentIncomeValue() const { return _currentIncomeValue; }
  // The figure the income view shows.
  float IncomePerSecond() const;

 private:
  void SubscribeItemModels();
  // The shared part of the three upgrades' OnBuy: charge, raise the level, save.
  void ChargeUpgrade(int32_t price, int32_t& level, PurchasableItemModel& model);
  void OnBuyNextLevel(int32_t price);
  void OnAbductionVictim(int32_t incomeWeight);
  void InitializeItemModels();
  void ResetIncomeWindow();
  void StepIncomeWindow();
  void WriteStatus();
  void Save();
  void RecordPurchase(const char* item);

  void UpdateMoneyBalanceView();
  void UpdateIncomeValue();
  void UpdatePlayerScale();
  void UpdatePlayerCatchableCount();
  int32_t GetIncomeValue() const;

  Ref<PurchasableItemModel> _sizeUpLumpPurchasableItemModel;
  Ref<PurchasableItemModel> _gainAbsorptionRatePurchasableItemModel;
  Ref<PurchasableItemModel> _increaseIncomePurchasableItemModel;
  Ref<PurchasableItemModel> _nextLevelPurchasableItemModel;
  Ref<MoneyBalanceView> _moneyBalanceView;
  Ref<IncomeView> _incomeView;
  Ref<GainKeeper> _speedUpGainKeeper;
  float _baseIncomeCountPerSec = 3;
  float _baseIncomeAverageSec = 3;
  std::shared_ptr<PricesSheetScriptableObject> _pricesSheetScriptableObject;
  std::shared_ptr<SaveData> _saveData;
  int32_t _currentIncomeValue = 0;
  bool _canMoveNextLevel = false;
  std::shared_ptr<IEvolutionPlayer> _player;
  Subscription _abductionSubscription;
  Ref<Behaviour> _stageManager;

  // Money paid in each of the last fixed steps (a ring, one slot per step of
  // the window) and their sum.
  std::vector<int64_t> _paidPerStep;
  size_t _currentStep = 0;
  int64_t _paidInWindow = 0;
  bool _hasBeenPaid = false;
};

}  // namespace lump
