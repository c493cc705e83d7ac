/*
 * Subscribes to the balance view once at Awake, then weighs each rise against the balance held
 * before the current fixed step's first rise.
 */
#include "game/cash_in_shake.h"

#include "platform/core/world.h"

namespace lump {

void CashInShake::Awake() {
  if (MoneyBalanceView* view = _moneyBalanceView.Get())
    _subscription = view->OnRise.Subscribe([this](int32_t from, int32_t to) { OnRise(from, to); });
}

void CashInShake::OnRise(int32_t from, int32_t to) {
  if (!_heardFirst) {
    _heardFirst = true;
    return;
  }
  const int64_t step = world().Time().FixedStepCount();
  if (step != _stepOfRises) {
    _stepOfRises = step;
    _balanceBeforeStep = from;
  }
  // With the default share, rises from 5500 to 5900, 6300 and 6700 in one step give 400, 800 and
  // 1200; only 1200 reaches 1100.
  const int64_t risen = static_cast<int64_t>(to) - _balanceBeforeStep;
  bool large =
      risen >= _minimumCashIn &&
      static_cast<float>(risen) >= _shareOfBalance * static_cast<float>(_balanceBeforeStep);
  if (large && IsActiveAndEnabled() && _objectShake) _objectShake->BeginShake();
}

}  // namespace lump
