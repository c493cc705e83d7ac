#pragma once
// One shop button's view: the price, the level ("3 / 10", "Max", or nothing
// for an item without a maximum) and an active or inactive background. The
// button stays clickable either way: the model refuses what it cannot sell.

#include <cstdint>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace lump {

class IPurchasableItemView {
 public:
  virtual ~IPurchasableItemView() = default;
};

class PurchasableItemViewBase : public Behaviour, public IPurchasableItemView {
 public:
  static const char* TypeName() { return "PurchasableItemViewBase"; }
  virtual void SetPrice(int32_t value) = 0;
};

class PurchasableItemView final : public PurchasableItemViewBase {
  LUMP_COMPONENT(PurchasableItemView)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_button", _button);
    v("_activeBackgroundSprite", _activeBackgroundSprite);
    v("_disactiveBackgroundSprite", _disactiveBackgroundSprite);
    v.Required("_buttonBackgroundImage", _buttonBackgroundImage);
    v.Required("_priceText", _priceText);
    v.Required("_currentLevelText", _currentLevelText);
  }

  void Awake() override;

  lump::Button* Button() const { return _button.Get(); }
  void SetPrice(int32_t value) override;
  void SetCanBuy(bool flag);
  void UpdateCurrentLevelView(int32_t currentLevel, int32_t maxLevel);

 private:
  Ref<lump::Button> _button;
  std::shared_ptr<Sprite> _activeBackgroundSprite;
  std::shared_ptr<Sprite> _disactiveBackgroundSprite;
  Ref<UiImage> _buttonBackgroundImage;
  Ref<Text> _priceText;
  Ref<Text> _currentLevelText;
  // What the texts show now, so the per-step refresh only formats changes.
  int32_t _shownLevel = -1;
  int32_t _shownMaxLevel = -1;
};

}  // namespace lump
