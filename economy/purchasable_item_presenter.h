#pragma once
// Links one shop button's view to its item model: the price and level the\nview shows follow the
// model, and a click asks the model to sell.

#include "economy/purchasable_item_model.h"
#include "economy/purchasable_item_view.h"
#include "platform/core/event.h"

namespace lump {

class PurchasableItemPresenterBase : public Behaviour {};

class PurchasableItemPresenter final : public PurchasableItemPresenterBase {
  LUMP_COMPONENT(PurchasableItemPresenter)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_purchasableItemModel", _purchasableItemModel);
    v.Required("_purchasableItemView", _purchasableItemView);
  }

  void Awake() override;
  void FixedUpdate() override;

  PurchasableItemModelBase* Model() const { return _purchasableItemModel.Get(); }
  PurchasableItemView* View() const { return _purchasableItemView.Get(); }

  // Raised on every click, before the model is asked to sell (for the click sound).
  Event<> OnClickPurchaseButton;

 private:
  void OnClick();

  Ref<PurchasableItemModelBase> _purchasableItemModel;
  Ref<PurchasableItemView> _purchasableItemView;
  Subscription _priceChange;
  Subscription _click;
};

}  // namespace lump
