// The price formula, the income expectation and the money label.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/dollar_unit_adjustment.h"
#include "economy/infinite_evolution_calculator.h"

namespace lump {
namespace {

using InfiniteEvolutionCalculator::GetCurrentPrice;
using InfiniteEvolutionCalculator::kUnbuyablePrice;

struct PriceCase {
  int32_t basePrice, addingBasePrice;
  float gainMultiplier;
  int32_t level, price;
};

TEST(PriceFormula, TableOfLevelsAndEdges) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const PriceCase cases[] = {
      // A floored square: 100 + 50 * (level - 1)^2.
      {100, 50, 2, 1, 100},
      {100, 50, 2, 2, 150},
      {100, 50, 2, 3, 300},
      {100, 50, 2, 4, 550},
      {100, 50, 2, 5, 900},
      // A floored power of 1.5: 2.83 -> 2, 5.19 -> 5, 8 -> 8, 11.18 -> 11, 14.7 -> 14.
      {100, 50, 1.5f, 1, 100},
      {100, 50, 1.5f, 2, 150},
      {100, 50, 1.5f, 3, 200},
      {100, 50, 1.5f, 4, 350},
      {100, 50, 1.5f, 5, 500},
      {100, 50, 1.5f, 6, 650},
      {100, 50, 1.5f, 7, 800},
      // Gain 0: 0^0 counts as 1, so every level costs base + adding base; the next-level
      // item (adding base 0) always costs its base.
      {100, 50, 0, 1, 150},
      {100, 50, 0, 9, 150},
      {5000, 0, 0, 1, 5000},
      // Level 1 costs the base for any positive gain, however large.
      {7, 1000000, 30, 1, 7},
      // Past the 32-bit range: unbuyable, not wrapped to a negative price.
      {100, 50, 2, 10000, kUnbuyablePrice},
      {kMax, kMax, 1, 3, kUnbuyablePrice},
      // A negative gain at level 1 is an infinite power: unbuyable, not free.
      {100, 50, -1, 1, kUnbuyablePrice},
      {100, 0, -1, 1, kUnbuyablePrice},
      // A level below 1 (a damaged record) with a fractional power is not a number.
      {100, 50, 1.5f, 0, kUnbuyablePrice},
      {100, 50, 1.5f, std::numeric_limits<int32_t>::min(), kUnbuyablePrice},
      // A formula that comes out negative would pay the buyer.
      {-10, 0, 1, 1, kUnbuyablePrice},
  };
  for (const PriceCase& c : cases)
    EXPECT_EQ(GetCurrentPrice(c.basePrice, c.addingBasePrice, c.gainMultiplier, c.level), c.price)
        << c.basePrice << " + " << c.addingBasePrice << " * floor((" << c.level << " - 1)^"
        << c.gainMultiplier << ")";
}

TEST(PriceFormula, IncomeValuesFollowTheSameFormula) {
  // Income base 10, adding base 5, exponent 1.5: levels 1 to 4 give 10, 15, 20, 35.
  const int32_t expected[] = {10, 15, 20, 35};
  for (int32_t level = 1; level <= 4; ++level)
    EXPECT_EQ(GetCurrentPrice(10, 5, 1.5f, level), expected[level - 1]) << level;
}

TEST(PriceFormula, ExpectedIncomeIsValueTimesCountTimesMultiplierPerSecond) {
  EXPECT_FLOAT_EQ(InfiniteEvolutionCalculator::GetCurrentExpectIncome(10, 3, 1.5f, 3), 15.0f);
  EXPECT_FLOAT_EQ(InfiniteEvolutionCalculator::GetCurrentExpectIncome(7, 2, 1, 4), 3.5f);
}

TEST(MoneyLabel, TableOfValues) {
  const struct {
    float value;
    const char* label;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1234, "1.23K"},
      {2300, "2.3K"},
      {12345, "12.34K"},
      {999999, "999.99K"},
      {1500000, "1.5M"},
      {2147483647.0f, "2.14B"},
      {1e15f, "1000T"},
      {12.5f, "12.5"},
      {0.999f, "0.99"},
      {3.3333f, "3.33"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DollarUnitAdjustment::ConvertToLabelWithUnit(c.value, 2), c.label) << c.value;
  EXPECT_EQ(DollarUnitAdjustment::DollarLabel(2300), "$2.3K");
}

}  // namespace
}  // namespace lump
