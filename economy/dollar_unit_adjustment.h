#pragma once
// The money label: the value divided by 1000 up to four times, with the
// matching suffix ("", "K", "M", "B", "T"), truncated (never rounded up) to
// the given decimals and written without trailing zeros: 2300 reads "2.3K",
// 999999 reads "999.99K". The decimal separator is always ".", whatever the
// device's language, so a label reads the same everywhere.

#include <string>

namespace lump::DollarUnitAdjustment {

std::string ConvertToLabelWithUnit(float currentValue, int decimalPoints);

// "$" + the label with two decimals, as every money text shows it.
std::string DollarLabel(float value);

}  // namespace lump::DollarUnitAdjustment
