/*
 * Prices one shop item, decides whether the balance covers it and runs a purchase as a chain of
 * events. Initialize stores the pricing inputs and prices at once, each fixed step refreshes the
 * buy flag, and Buy acts on that flag.
 */
#include "economy/purchasable_item_model.h"

#include "economy/infinite_evolution_calculator.h"
#include "platform/core/world.h"

namespace lump {

void PurchasableItemModel::Initialize(std::shared_ptr<SaveData> saveData, int32_t currentLevel,
                                      int32_t basePrice, int32_t addingBasePrice,
                                      float gainMultiplier, int32_t maxLevel,
                                      PriceFunction priceCalculator) {
  PurchasableItemModelBase::Initialize(std::move(saveData));
  _basePrice = basePrice;
  _addingBasePrice = addingBasePrice;
  _gainMultiplier = gainMultiplier;
  _maxLevel = maxLevel;
  _priceCalculator = std::move(priceCalculator);
  _currentLevel = currentLevel;
  // Has to come last, because it reads the fields set above. The buy flag keeps its old value
  // until the next fixed step.
  UpdateCurrentPrice();
}

void PurchasableItemModel::UpdateCurrentPrice() {
  // Calling an empty std::function throws, so a model without one gets the unbuyable price.
  const int32_t price = _priceCalculator ? _priceCalculator(_basePrice, _addingBasePrice,
                                                            _gainMultiplier, _currentLevel)
                                         : InfiniteEvolutionCalculator::kUnbuyablePrice;
  _currentPrice = price;
  OnChangedPrice.Raise(price);
}

void PurchasableItemModel::UpdateCanBuyState() {
  if (!_saveData) {
    _canBuy = false;
    return;
  }
  const bool affordable = InfiniteEvolutionCalculator::IsBuyablePrice(_currentPrice) &&
                          _saveData->MoneyBalance >= _currentPrice;
  // With a maximum of 10, level 9 can still be bought and level 10 cannot.
  _canBuy = _maxLevel < 0 ? affordable : affordable && _currentLevel < _maxLevel;
}

bool PurchasableItemModel::Buy() {
  if (!_isOpen) {
    world().Log().Info("[PurchasableItemModel.Buy] the shop is closed: the level is not playing");
    return false;
  }
  world().Log().Info(std::string("[PurchasableItemModel.Buy] CanBuy: ") +
                     (_canBuy ? "True" : "False"));
  if (!_canBuy) return false;
  // Subscribers must charge and raise the level during this call, since the repricing and the flag
  // below read the new level and balance.
  OnBuy.Raise(_currentPrice);
  UpdateCurrentPrice();
  UpdateCanBuyState();
  OnAfterBuy.Raise(_currentPrice);
  return true;
}

}  // namespace lump
