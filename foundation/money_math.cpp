#include "foundation/money_math.h"

#include <cmath>
#include <limits>

namespace lump::MoneyMath {

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(v < kMin ? kMin : (v > kMax ? kMax : v));
}

}  // namespace

int32_t TruncateToInt32(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exact in float; every float below it and at or above -2^31 truncates into range.
  if (value >= 2147483648.0f) return static_cast<int32_t>(kMax);
  if (value < -2147483648.0f) return static_cast<int32_t>(kMin);
  return static_cast<int32_t>(value);
}

int32_t Add(int32_t a, int32_t b) {
  return Saturate(int64_t{a} + b);
}

int32_t Subtract(int32_t a, int32_t b) {
  return Saturate(int64_t{a} - b);
}

int32_t Multiply(int32_t a, int32_t b) {
  return Saturate(int64_t{a} * b);
}

}  // namespace lump::MoneyMath
