/*
 * Carries state from an item model to its shop button's view and clicks back to the model. Prices
 * arrive by event, while the buy state and level are copied on every fixed step.
 */
#include "economy/purchasable_item_presenter.h"

#include "platform/core/world.h"

namespace lump {

void PurchasableItemPresenter::Awake() {
  _priceChange = _purchasableItemModel->OnChangedPrice.Subscribe(
      [this](int32_t price) { _purchasableItemView->SetPrice(price); });
  // A view may come without a button (a price shown, nothing sold there).
  if (lump::Button* button = _purchasableItemView->Button())
    _click = button->OnClick().Subscribe([this] { OnClick(); });
}

void PurchasableItemPresenter::OnClick() {
  world().Log().Info("[PurchasableItemPresenter.Awake] click purchase button");
  OnClickPurchaseButton.Raise();
  // The result is not needed: the view picks up a sale through the price event and the next fixed
  // step.
  _purchasableItemModel->Buy();
}

void PurchasableItemPresenter::FixedUpdate() {
  PurchasableItemModelBase* model = _purchasableItemModel.Get();
  _purchasableItemView->SetCanBuy(model->CanBuy());
  _purchasableItemView->UpdateCurrentLevelView(model->CurrentLevel(), model->MaxLevel());
}

}  // namespace lump
