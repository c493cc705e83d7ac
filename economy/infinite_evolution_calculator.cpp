/*
 * Prices an upgrade from its level and estimates income per second. GetCurrentPrice evaluates the
 * formula in float and converts to an integer only once the range is checked.
 */
#include "economy/infinite_evolution_calculator.h"

#include <cmath>

namespace lump::InfiniteEvolutionCalculator {

float EvaluatePriceFormula(int32_t basePrice, int32_t addingBasePrice, float gainMultiplier,
                           int32_t currentLevel) {
  // The level is widened first so that level -2147483648 cannot wrap.
  const float x = static_cast<float>(int64_t{currentLevel} - 1);
  // Base 100, adding base 50 and gain 2 at level 3: floor(2^2) = 4, and 4 * 50 + 100 = 300.
  const float surcharge = std::floor(std::pow(x, gainMultiplier));
  const float product = surcharge * static_cast<float>(addingBasePrice);
  return product + static_cast<float>(basePrice);
}

int32_t GetCurrentPrice(int32_t basePrice, int32_t addingBasePrice, float gainMultiplier,
                        int32_t currentLevel) {
  // Level 0 with gain 0.5 gives NaN, which fails price >= 0 and so becomes unbuyable.
  const float price =
      EvaluatePriceFormula(basePrice, addingBasePrice, gainMultiplier, currentLevel);
  // 2^31 - 128 is the largest float below 2^31; it and everything under it fit.
  if (!(price >= 0.0f) || price >= 2147483648.0f) return kUnbuyablePrice;
  return static_cast<int32_t>(price);
}

float GetCurrentExpectIncome(int32_t incomeValue, int32_t incomeCount, float multiplier,
                             float sec) {
  return static_cast<float>(incomeValue) * static_cast<float>(incomeCount) * multiplier / sec;
}

}  // namespace lump::InfiniteEvolutionCalculator
