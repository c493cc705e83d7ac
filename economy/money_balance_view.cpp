/*
 * Shows the balance as a dollar label and throws a pooled bank note when it rises. Awake builds
 * the pool under the anchor object, or under the view itself without one; SetMoneyBalance compares
 * each value with the last.
 */
#include "economy/money_balance_view.h"

#include "economy/dollar_unit_adjustment.h"
#include "platform/core/world.h"

namespace lump {

void MoneyBalanceView::Awake() {
  if (!_bankNoteIconPrefab) return;
  _bankNoteIconPool.emplace(*_bankNoteIconPrefab, _poolBankNoteIconNum);
  GameObject& root = *_bankNoteIconPool->RootObj();
  root.SetName("BankNoteIcons");
  RectTransform& rect = root.AddComponent<RectTransform>();
  root.transform().SetParent(
      _bankNoteIconRootAnchorObj ? &_bankNoteIconRootAnchorObj->transform() : &transform(), false);
  rect.SetAnchoredPosition({0, 0});
  root.transform().SetLocalScale({1, 1, 1});
  for (const Ref<BankNoteIcon>& icon : _bankNoteIconPool->PoolObjects())
    if (icon) icon->Hide();
}

void MoneyBalanceView::SetMoneyBalance(int32_t value) {
  // Without a pool of notes the balance still shows; it only throws nothing.
  BankNoteIcon* icon = _bankNoteIconPool ? _bankNoteIconPool->PickObject() : nullptr;
  // The note is already picked here, so a fall also moves the pool's turn on.
  if (icon && _cachedCurrentValue < value) {
    icon->SetLocalPosition(_bankNoteIconInitialPosition);
    icon->BeginAnim();
  }
  const int32_t before = _cachedCurrentValue;
  _cachedCurrentValue = value;
  _text->SetText(DollarUnitAdjustment::DollarLabel(static_cast<float>(value)));
  // Raised last, so handlers find the text already rewritten.
  if (value > before) OnRise.Raise(before, value);
}

}  // namespace lump
