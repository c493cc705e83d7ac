#pragma once
// Shakes the balance when a cash-in is large: when the rises of the shown
// balance within one fixed step (every victim of one abduction is paid in
// the same step) add up to at least _minimumCashIn and to at least
// _shareOfBalance of the balance before them. The first rise it hears is the
// saved balance coming up at start, not a payment, and shakes nothing.

#include <cstdint>

#include "economy/money_balance_view.h"
#include "presentation/object_shake.h"

namespace lump {

class CashInShake final : public Behaviour {
  LUMP_COMPONENT(CashInShake)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_moneyBalanceView", _moneyBalanceView);
    v("_objectShake", _objectShake);
    v("_minimumCashIn", _minimumCashIn);
    v("_shareOfBalance", _shareOfBalance);
  }

  void Awake() override;

 private:
  void OnRise(int32_t from, int32_t to);

  Ref<MoneyBalanceView> _moneyBalanceView;
  Ref<ObjectShake> _objectShake;
  int32_t _minimumCashIn = 50;
  float _shareOfBalance = 0.2f;
  Subscription _subscription;
  bool _heardFirst = false;
  int64_t _stepOfRises = -1;
  int64_t _balanceBeforeStep = 0;
};

}  // namespace lump
