#include "economy/purchasable_item_presenter.h"

#include "platform/core/world.h"

namespace lump {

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
