#include "economy/dollar_unit_adjustment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace lump::DollarUnitAdjustment {

namespace {

constexpr const char* kUnitNames[] = {"", "K", "M", "B", "T"};
constexpr int kLastUnit = static_cast<int>(std::size(kUnitNames)) - 1;

// The shortest text that reads back as the same float, as a general number
// format writes it: no exponent, no trailing zeros, "." as the separator.
std::string ShortestDecimal(float value) {
  char text[64];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  if (std::strchr(text, 'e')) std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  for (char* c = text; *c; ++c)
    if (*c == ',') *c = '.';  // a C library set to another language's separator
  return text;
}

}  // namespace

std::string ConvertToLabelWithUnit(float currentValue, int decimalPoints) {
  int unit = 0;
  while (currentValue >= 1000.0f && unit < kLastUnit) {
    currentValue /= 1000.0f;
    ++unit;
  }
  const float scale = std::pow(10.0f, static_cast<float>(decimalPoints));
  const float shown = std::floor(scale * currentValue) / scale;
  return ShortestDecimal(shown) + kUnitNames[unit];
}

std::string DollarLabel(float value) {
  return "$" + ConvertToLabelWithUnit(value, 2);
}

}  // namespace lump::DollarUnitAdjustment
