#include "economy/infinite_evolution_manager.h"

#include <cmath>
#include <cstdio>

#include "economy/infinite_evolution_calculator.h"
#include "foundation/money_math.h"
#include "game_flow/save_data_utilities.h"
#include "platform/core/world.h"

namespace lump {

namespace {

// The level and price a status line shows for an item.
struct ItemFigures {
  int32_t level = 0;
  int32_t price = 0;
};

ItemFigures FiguresOf(const PurchasableItemModel* model) {
  return model ? ItemFigures{model->CurrentLevel(), model->CurrentPrice()} : ItemFigures{};
}

}  // namespace

void InfiniteEvolutionManager::Awake() {
  const float step = world().Time().FixedDeltaTime();
  const auto steps = static_cast<size_t>(std::ceil(kIncomeWindowSeconds / step - 1e-3f));
  _paidPerStep.assign(steps > 0 ? steps : 1, 0);
  SubscribeItemModels();
}

void InfiniteEvolutionManager::SubscribeItemModels() {
  const Ref<InfiniteEvolutionManager> self(this);
  const auto upgrade = [self](Ref<PurchasableItemModel> model, const char* item,
                              int32_t SaveData::*level, void (InfiniteEvolutionManager::*apply)()) {
    if (!model) return;
    model->OnBuy.Add([self, model, item, level, apply](int32_t price) {
      if (!self || !model || !self->_saveData) return;
      self->ChargeUpgrade(price, (*self->_saveData).*level, *model);
      self->RecordPurchase(item);
      if (apply) (self.Get()->*apply)();
    });
    model->OnAfterBuy.Add([self](int32_t) {
      if (self) self->UpdateMoneyBalanceView();
    });
  };
  upgrade(_sizeUpLumpPurchasableItemModel, "size", &SaveData::SizeUpLumpCurrentLevel,
          &InfiniteEvolutionManager::UpdatePlayerScale);
  upgrade(_gainAbsorptionRatePurchasableItemModel, "capacity",
          &SaveData::GainAbsorptionRateCurrentLevel,
          &InfiniteEvolutionManager::UpdatePlayerCatchableCount);
  // The new income value is taken at the next fixed step.
  upgrade(_increaseIncomePurchasableItemModel, "income", &SaveData::IncreaseIncomeCurrentLevel,
          nullptr);
  if (_nextLevelPurchasableItemModel) {
    _nextLevelPurchasableItemModel->OnBuy.Add([self](int32_t price) {
      if (self) self->OnBuyNextLevel(price);
    });
    // The balance on screen follows this purchase in OnBuyNextLevel.
  }
}

void InfiniteEvolutionManager::ChargeUpgrade(int32_t price, int32_t& level,
                                             PurchasableItemModel& model) {
  _saveData->MoneyBalance = MoneyMath::Subtract(_saveData->MoneyBalance, price);
  level = MoneyMath::Add(level, 1);
  model.SetCurrentLevel(level);
  Save();
}

void InfiniteEvolutionManager::OnBuyNextLevel(int32_t price) {
  if (!_saveData) return;
  // The level is over once its successor is bought: nothing more is sold until the next one
  // is played, however quickly the taps come.
  SetShopOpen(false);
  const int32_t left = MoneyMath::Subtract(_saveData->MoneyBalance, price);
  _saveData->MoneyBalance = left;
  RecordPurchase("next");  // before the record moves on: the level it was bought in
  // The game flow moves the record to the next level, and saves it, while it handles the
  // event: the charge is stored together with the advance, never on its own before it.
  if (_canMoveNextLevel) {
    _canMoveNextLevel = false;
    OnBuyNextLevelAuthority.Raise();
  }
  Save();
  // The pop-up shows what the purchase left, though the record already starts the next level
  // from 0: the balance on screen follows the record again when that level is initialised.
  if (_moneyBalanceView) _moneyBalanceView->SetMoneyBalance(left);
}

// Each purchase goes into the run's journal: the pace of play reads from it.
void InfiniteEvolutionManager::RecordPurchase(const char* item) {
  const int64_t level = _saveData ? _saveData->LevelIndex : 0;
  world().Journal().Record(world().Time().GameTime(), "purchase",
                           {{"level", level}, {"item", std::string(item)}});
}

void InfiniteEvolutionManager::Initialize(
    std::shared_ptr<PricesSheetScriptableObject> pricesSheetScriptableObject,
    std::shared_ptr<IEvolutionPlayer> player, Ref<Behaviour> stageManager) {
  // A lump bound before (a level initialised twice) is paid through one subscription only.
  _abductionSubscription.Reset();
  _pricesSheetScriptableObject = std::move(pricesSheetScriptableObject);
  _player = std::move(player);
  _stageManager = std::move(stageManager);
  if (_player)
    _abductionSubscription = _player->SubscribeAbductions(
        [self = Ref<InfiniteEvolutionManager>(this)](int32_t incomeWeight) {
          if (self) self->OnAbductionVictim(incomeWeight);
        });
  InitializeItemModels();
  UpdatePlayerScale();
  UpdatePlayerCatchableCount();
  UpdateMoneyBalanceView();
  UpdateIncomeValue();
  if (_speedUpGainKeeper) _speedUpGainKeeper->Reset();
  _canMoveNextLevel = true;
  ResetIncomeWindow();
}

void InfiniteEvolutionManager::InitializeItemModels() {
  const PricesSheetScriptableObject* sheet = _pricesSheetScriptableObject.get();
  if (!sheet || !_saveData) return;
  const auto price = &InfiniteEvolutionCalculator::GetCurrentPrice;
  if (_sizeUpLumpPurchasableItemModel)
    _sizeUpLumpPurchasableItemModel->Initialize(
        _saveData, _saveData->SizeUpLumpCurrentLevel, sheet->SizeUpLumpBasePrice,
        sheet->SizeUpLumpAddPriceBase, sheet->SizeUpLumpAddPriceMultiplier,
        sheet->SizeUpLumpMaxLevel, price);
  if (_gainAbsorptionRatePurchasableItemModel)
    _gainAbsorptionRatePurchasableItemModel->Initialize(
        _saveData, _saveData->GainAbsorptionRateCurrentLevel, sheet->GainAbsorptionRateBasePrice,
        sheet->GainAbsorptionRateAddPriceBase, sheet->GainAbsorptionRateAddPriceMultiplier,
        sheet->GainAbsorptionRateMaxLevel, price);
  if (_increaseIncomePurchasableItemModel)
    _increaseIncomePurchasableItemModel->Initialize(
        _saveData, _saveData->IncreaseIncomeCurrentLevel, sheet->IncreaseIncomeBasePrice,
        sheet->IncreaseIncomeAddPriceBase, sheet->IncreaseIncomeAddPriceMultiplier,
        sheet->IncreaseIncomeMaxLevel, price);
  // A gain of 0 with no adding base: always NextLevelPrice, and no maximum.
  if (_nextLevelPurchasableItemModel)
    _nextLevelPurchasableItemModel->Initialize(_saveData, 1, sheet->NextLevelPrice, 0, 0.0f, -1,
                                               price);
}

void InfiniteEvolutionManager::OnAbductionVictim(int32_t incomeWeight) {
  if (!_saveData) return;
  const int32_t paid = MoneyMath::Multiply(incomeWeight, _currentIncomeValue);
  _saveData->MoneyBalance = MoneyMath::Add(_saveData->MoneyBalance, paid);
  if (_player) _player->OnIncome(paid);
  UpdateMoneyBalanceView();
  Save();
  _paidPerStep[_currentStep] += paid;
  _paidInWindow += paid;
  _hasBeenPaid = true;
}

void InfiniteEvolutionManager::NextLevel(int32_t levelIndex) {
  if (!_saveData) return;
  // The level left is over: what its lump still catches in the pop-up pays nothing.
  _abductionSubscription.Reset();
  _saveData->LevelIndex = levelIndex;
  _saveData->MoneyBalance = 0;
  _saveData->SizeUpLumpCurrentLevel = 1;
  _saveData->GainAbsorptionRateCurrentLevel = 1;
  _saveData->IncreaseIncomeCurrentLevel = 1;
  Save();
}

void InfiniteEvolutionManager::SetShopOpen(bool isOpen) {
  for (PurchasableItemModel* model :
       {_sizeUpLumpPurchasableItemModel.Get(), _gainAbsorptionRatePurchasableItemModel.Get(),
        _increaseIncomePurchasableItemModel.Get(), _nextLevelPurchasableItemModel.Get()})
    if (model) model->SetIsOpen(isOpen);
}

void InfiniteEvolutionManager::FixedUpdate() {
  StepIncomeWindow();
  UpdateIncomeValue();
  WriteStatus();
}

void InfiniteEvolutionManager::ResetIncomeWindow() {
  std::fill(_paidPerStep.begin(), _paidPerStep.end(), 0);
  _paidInWindow = 0;
  _hasBeenPaid = false;
}

// The oldest step leaves the window; its slot takes this step's payments.
void InfiniteEvolutionManager::StepIncomeWindow() {
  _currentStep = (_currentStep + 1) % _paidPerStep.size();
  _paidInWindow -= _paidPerStep[_currentStep];
  _paidPerStep[_currentStep] = 0;
}

float InfiniteEvolutionManager::IncomePerSecond() const {
  if (_hasBeenPaid) return static_cast<float>(_paidInWindow) / kIncomeWindowSeconds;
  const float speedUp = _speedUpGainKeeper ? _speedUpGainKeeper->CurrentValue() : 1.0f;
  return InfiniteEvolutionCalculator::GetCurrentExpectIncome(
      _currentIncomeValue, MoneyMath::TruncateToInt32(_baseIncomeCountPerSec), speedUp,
      _baseIncomeAverageSec);
}

void InfiniteEvolutionManager::UpdateIncomeValue() {
  if (!_pricesSheetScriptableObject) return;
  _currentIncomeValue = GetIncomeValue();
  if (_incomeView) _incomeView->SetIncome(IncomePerSecond());
}

// The income value follows the price formula over the sheet's income fields, but an
// out-of-range value saturates (a huge income) rather than counting as unbuyable.
int32_t InfiniteEvolutionManager::GetIncomeValue() const {
  const PricesSheetScriptableObject& sheet = *_pricesSheetScriptableObject;
  return MoneyMath::TruncateToInt32(InfiniteEvolutionCalculator::EvaluatePriceFormula(
      sheet.IncomeBaseValue, sheet.IncomeAddValueBase, sheet.IncomeAddValueMultiplier,
      _saveData ? _saveData->IncreaseIncomeCurrentLevel : 1));
}

void InfiniteEvolutionManager::UpdatePlayerScale() {
  if (_pricesSheetScriptableObject && _player && _saveData)
    _player->SizeUp(_saveData->SizeUpLumpCurrentLevel);
}

void InfiniteEvolutionManager::UpdatePlayerCatchableCount() {
  if (_pricesSheetScriptableObject && _player && _saveData)
    _player->UpdateCatchableVictimCount(_saveData->GainAbsorptionRateCurrentLevel);
}

void InfiniteEvolutionManager::UpdateMoneyBalanceView() {
  if (_moneyBalanceView && _saveData) _moneyBalanceView->SetMoneyBalance(_saveData->MoneyBalance);
}

void InfiniteEvolutionManager::Save() {
  if (_saveData) SaveDataUtilities::Save(world().Prefs(), *_saveData);
}

// Formatted into fixed buffers: the board only copies a line that changed.
void InfiniteEvolutionManager::WriteStatus() {
  if (!_saveData || !_pricesSheetScriptableObject) return;
  char line[192];
  std::snprintf(line, sizeof line, "%d income/sec %.2f", _saveData->MoneyBalance,
                static_cast<double>(IncomePerSecond()));
  world().Status().Set("money", line);
  const ItemFigures size = FiguresOf(_sizeUpLumpPurchasableItemModel.Get());
  const ItemFigures capacity = FiguresOf(_gainAbsorptionRatePurchasableItemModel.Get());
  const ItemFigures income = FiguresOf(_increaseIncomePurchasableItemModel.Get());
  const ItemFigures next = FiguresOf(_nextLevelPurchasableItemModel.Get());
  std::snprintf(line, sizeof line, "size %d $%d capacity %d $%d income %d $%d next $%d", size.level,
                size.price, capacity.level, capacity.price, income.level, income.price, next.price);
  world().Status().Set("shop", line);
}

}  // namespace lump
