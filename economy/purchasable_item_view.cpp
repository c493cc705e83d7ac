#include "economy/purchasable_item_view.h"

#include <string>

#include "economy/dollar_unit_adjustment.h"
#include "economy/infinite_evolution_calculator.h"
#include "platform/core/world.h"

namespace lump {

void PurchasableItemView::Awake() {
  if (_currentLevelText) _currentLevelText->SetEnabled(false);
}

void PurchasableItemView::SetPrice(int32_t value) {
  if (!_priceText) return;
  _priceText->SetText(InfiniteEvolutionCalculator::IsBuyablePrice(value)
                          ? DollarUnitAdjustment::DollarLabel(static_cast<float>(value))
                          : std::string("---"));
}

void PurchasableItemView::SetCanBuy(bool flag) {
  if (!_buttonBackgroundImage) return;
  _buttonBackgroundImage->SetSprite(flag ? _activeBackgroundSprite : _disactiveBackgroundSprite);
}

void PurchasableItemView::UpdateCurrentLevelView(int32_t currentLevel, int32_t maxLevel) {
  if (!_currentLevelText) return;
  if (maxLevel < 0) {
    _currentLevelText->SetEnabled(false);
    return;
  }
  _currentLevelText->SetEnabled(true);
  if (currentLevel == _shownLevel && maxLevel == _shownMaxLevel) return;
  _shownLevel = currentLevel;
  _shownMaxLevel = maxLevel;
  _currentLevelText->SetText(currentLevel == maxLevel
                                 ? std::string("Max")
                                 : std::to_string(currentLevel) + " / " + std::to_string(maxLevel));
}

void PurchasableItemPresenter::Awake() {
  if (_purchasableItemModel && _purchasableItemView) {
    _purchasableItemModel->OnChangedPrice.Add([view = _purchasableItemView](int32_t price) {
      if (view) view->SetPrice(price);
    });
  }
  if (_purchasableItemView && _purchasableItemView->Button())
    _purchasableItemView->Button()->OnClick().Add([self = Ref<PurchasableItemPresenter>(this)] {
      if (self) self->OnClick();
    });
}

void PurchasableItemPresenter::OnClick() {
  world().Log().Info("[PurchasableItemPresenter.Awake] click purchase button");
  OnClickPurchaseButton.Raise();
  if (_purchasableItemModel) _purchasableItemModel->Buy();
}

void PurchasableItemPresenter::FixedUpdate() {
  PurchasableItemModelBase* model = _purchasableItemModel.Get();
  if (!model || !_purchasableItemView) return;
  _purchasableItemView->SetCanBuy(model->CanBuy());
  _purchasableItemView->UpdateCurrentLevelView(model->CurrentLevel(), model->MaxLevel());
}

}  // namespace lump
