/*
 * Writes income as a dollar rate; the first figure is drawn even when zero.
 */
#include "economy/income_view.h"

#include "economy/dollar_unit_adjustment.h"

namespace lump {

void IncomeView::SetIncome(float value) {
  if (_shownValue == value) return;
  _shownValue = value;
  _text->SetText(DollarUnitAdjustment::DollarLabel(value) + "/sec");
}

}  // namespace lump
