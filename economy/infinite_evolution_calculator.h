#pragma once
// The economy's two formulas, in single precision with the integers turned
// into floats first and the result truncated toward zero.
//
// A price that the formula cannot give as a 32-bit money amount (beyond the
// range, negative, or not a number, as a negative exponent at level 1 or a
// level below 1 from a damaged record gives) comes out as kUnbuyablePrice:
// the item then cannot be bought, where a wrapped or zeroed price would have
// been free or negative.

#include <cstdint>
#include <limits>

namespace lump::InfiniteEvolutionCalculator {

inline constexpr int32_t kUnbuyablePrice = std::numeric_limits<int32_t>::max();

// The formula's value before it becomes money: floor((level - 1) ^ gain) *
// addingBase + base, where 0 ^ 0 counts as 1.
float EvaluatePriceFormula(int32_t basePrice, int32_t addingBasePrice, float gainMultiplier,
                           int32_t currentLevel);

// basePrice at level 1; the surcharge grows with the level as a floored power.
int32_t GetCurrentPrice(int32_t basePrice, int32_t addingBasePrice, float gainMultiplier,
                        int32_t currentLevel);

inline bool IsBuyablePrice(int32_t price) {
  return price != kUnbuyablePrice;
}

// incomeValue * incomeCount * multiplier / sec, left to right.
float GetCurrentExpectIncome(int32_t incomeValue, int32_t incomeCount, float multiplier, float sec);

}  // namespace lump::InfiniteEvolutionCalculator
