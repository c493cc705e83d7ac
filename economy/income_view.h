#pragma once

#include <optional>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace lump {

// The income-per-second line under the balance. The text is only rebuilt
// when the figure changes, so the per-step refresh costs nothing.
class IncomeView final : public Behaviour {
  LUMP_COMPONENT(IncomeView)

 public:
  void Reflect(FieldVisitor& v) override { v.Required("_text", _text); }

  void SetIncome(float value);

 private:
  Ref<Text> _text;
  std::optional<float> _shownValue;
};

}  // namespace lump
