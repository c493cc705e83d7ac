#pragma once
// Money, prices, levels and counts are 32-bit signed integers; the formulas
// that produce them work in single-precision floats. Every conversion and sum
// of money goes through here, so their edges are decided once:
// - a float becomes an integer by truncation toward zero;
// - a result beyond the 32-bit range saturates at the nearest end instead of
//   wrapping, so a huge balance stays the largest balance and an overflowing
//   price stays unaffordable, never turning negative;
// - a float that is not a number becomes 0.

#include <cstdint>

namespace lump::MoneyMath {

int32_t TruncateToInt32(float value);
int32_t Add(int32_t a, int32_t b);
int32_t Subtract(int32_t a, int32_t b);
int32_t Multiply(int32_t a, int32_t b);

}  // namespace lump::MoneyMath
