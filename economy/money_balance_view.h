#pragma once
// The balance at the top of the play screen. Every rise of the balance
// throws the next bank note of a small pool from the same spot; a fall (a
// purchase) or an unchanged balance only rewrites the text.

#include <memory>
#include <optional>

#include "economy/bank_note_icon.h"
#include "foundation/scene_object_pool.h"
#include "platform/ui/text.h"

namespace lump {

class MoneyBalanceView final : public Behaviour {
  LUMP_COMPONENT(MoneyBalanceView)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_text", _text);
    v("_bankNoteIconPrefab", _bankNoteIconPrefab);
    v("_bankNoteIconRootAnchorObj", _bankNoteIconRootAnchorObj);
    v("_bankNoteIconInitialPosition", _bankNoteIconInitialPosition);
    v("_poolBankNoteIconNum", _poolBankNoteIconNum);
  }

  void Awake() override;
  void SetMoneyBalance(int32_t value);

  // Each rise of the shown balance, from and to (for the play screen's
  // cash-in effects).
  Event<int32_t, int32_t> OnRise;

 private:
  Ref<Text> _text;
  Ref<BankNoteIcon> _bankNoteIconPrefab;
  Ref<GameObject> _bankNoteIconRootAnchorObj;
  Vector2 _bankNoteIconInitialPosition;
  int32_t _poolBankNoteIconNum = 1;
  int32_t _cachedCurrentValue = 0;
  std::optional<SceneObjectPool<BankNoteIcon>> _bankNoteIconPool;
};

}  // namespace lump
