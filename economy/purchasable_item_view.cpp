/*
 * Draws one shop button from values pushed into it: price text, background and level text. It
 * decides nothing about selling, and it rewrites the level text only when the numbers change.
 */
#include "economy/purchasable_item_view.h"

#include <string>

#include "economy/dollar_unit_adjustment.h"
#include "economy/infinite_evolution_calculator.h"
#include "platform/core/world.h"

namespace lump {

void PurchasableItemView::Awake() {
  // Stays hidden until the first level update tells whether the item has a maximum.
  _currentLevelText->SetEnabled(false);
}

void PurchasableItemView::SetPrice(int32_t value) {
  _priceText->SetText(InfiniteEvolutionCalculator::IsBuyablePrice(value)
                          ? DollarUnitAdjustment::DollarLabel(static_cast<float>(value))
                          : std::string("---"));
}

void PurchasableItemView::SetCanBuy(bool flag) {
  _buttonBackgroundImage->SetSprite(flag ? _activeBackgroundSprite : _disactiveBackgroundSprite);
}

void PurchasableItemView::UpdateCurrentLevelView(int32_t currentLevel, int32_t maxLevel) {
  if (maxLevel < 0) {
    _currentLevelText->SetEnabled(false);
    return;
  }
  _currentLevelText->SetEnabled(true);
  // Enabling the text comes before this test, so a text hidden earlier reappears even when its
  // numbers are unchanged.
  if (currentLevel == _shownLevel && maxLevel == _shownMaxLevel) return;
  _shownLevel = currentLevel;
  _shownMaxLevel = maxLevel;
  _currentLevelText->SetText(currentLevel == maxLevel
                                 ? std::string("Max")
                                 : std::to_string(currentLevel) + " / " + std::to_string(maxLevel));
}

}  // namespace lump
