#pragma once
// One item the shop sells. The model knows its price and whether the balance
// can pay for it; it never changes money or levels itself: the subscriber of
// OnBuy (the evolution manager) charges, raises the level and applies the
// upgrade.
//
// The buy flag is recomputed on every fixed step and inside Buy, so CanBuy
// follows the balance within one step. Until the first Initialize there is
// no save record and the flag stays false.

#include <cstdint>
#include <functional>
#include <memory>

#include "game_flow/save_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace lump {

class IPurchasableItemModel {
 public:
  virtual ~IPurchasableItemModel() = default;
  virtual void Initialize(std::shared_ptr<SaveData> saveData) = 0;
};

class PurchasableItemModelBase : public Behaviour, public IPurchasableItemModel {
 public:
  static const char* TypeName() { return "PurchasableItemModelBase"; }

  Event<int32_t> OnBuy;           // the price being paid
  Event<int32_t> OnAfterBuy;      // the price after the purchase
  Event<int32_t> OnChangedPrice;  // every freshly computed price

  virtual int32_t CurrentLevel() const { return 0; }
  virtual int32_t MaxLevel() const { return 0; }
  virtual bool Buy() = 0;

  bool CanBuy() const { return _canBuy; }
  // While the level is not being played the shop sells nothing: Buy refuses and says so.
  bool IsOpen() const { return _isOpen; }
  void SetIsOpen(bool isOpen) { _isOpen = isOpen; }
  int32_t CurrentPrice() const { return _currentPrice; }
  void Initialize(std::shared_ptr<SaveData> saveData) override { _saveData = std::move(saveData); }

 protected:
  virtual void UpdateCurrentPrice() = 0;

  bool _canBuy = false;
  bool _isOpen = true;
  std::shared_ptr<SaveData> _saveData;
  int32_t _currentPrice = 0;
};

class PurchasableItemModel final : public PurchasableItemModelBase {
  LUMP_COMPONENT(PurchasableItemModel)

 public:
  using PriceFunction = std::function<int32_t(int32_t basePrice, int32_t addingBasePrice,
                                              float gainMultiplier, int32_t currentLevel)>;

  // A negative maxLevel means no maximum. Prices at once (OnChangedPrice).
  void Initialize(std::shared_ptr<SaveData> saveData, int32_t currentLevel, int32_t basePrice,
                  int32_t addingBasePrice, float gainMultiplier, int32_t maxLevel,
                  PriceFunction priceCalculator);
  using PurchasableItemModelBase::Initialize;

  // Only the level: no repricing, no event.
  void SetCurrentLevel(int32_t level) { _currentLevel = level; }

  int32_t CurrentLevel() const override { return _currentLevel; }
  int32_t MaxLevel() const override { return _maxLevel; }
  // Logs the flag as it stands, then, when allowed: OnBuy(old price), reprice,
  // recompute the flag, OnAfterBuy(new price).
  bool Buy() override;

  void FixedUpdate() override { UpdateCanBuyState(); }

 protected:
  void UpdateCurrentPrice() override;

 private:
  void UpdateCanBuyState();

  int32_t _basePrice = 0;
  int32_t _addingBasePrice = 0;
  float _gainMultiplier = 0;
  int32_t _maxLevel = 0;
  PriceFunction _priceCalculator;
  int32_t _currentLevel = 1;
};

}  // namespace lump
