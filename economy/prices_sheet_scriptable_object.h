#pragma once
// One level's price table, filled in by the designers: three upgrades priced
// by the price formula (InfiniteEvolutionCalculator), the income value per
// unit of income weight by the same formula, and the fixed price of the next
// level. A maximum level left at its default leaves the item unlimited.

#include <cstdint>
#include <limits>

#include "platform/assets/asset.h"

namespace lump {

class PricesSheetScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(PricesSheetScriptableObject)

 public:
  // Values outside what plays (negative prices or income, a next level under 1, a maximum
  // level under 1) are load errors naming the field.
  std::string Problem(ResourceStore&) const override;

  static constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();

  int32_t SizeUpLumpBasePrice = 0;
  int32_t SizeUpLumpAddPriceBase = 0;
  float SizeUpLumpAddPriceMultiplier = 0;
  int32_t SizeUpLumpMaxLevel = kUnlimited;
  int32_t GainAbsorptionRateBasePrice = 0;
  int32_t GainAbsorptionRateAddPriceBase = 0;
  float GainAbsorptionRateAddPriceMultiplier = 0;
  int32_t GainAbsorptionRateMaxLevel = kUnlimited;
  int32_t IncreaseIncomeBasePrice = 0;
  int32_t IncreaseIncomeAddPriceBase = 0;
  float IncreaseIncomeAddPriceMultiplier = 0;
  int32_t IncreaseIncomeMaxLevel = kUnlimited;
  int32_t IncomeBaseValue = 0;
  int32_t IncomeAddValueBase = 0;
  float IncomeAddValueMultiplier = 0;
  int32_t NextLevelPrice = 0;

  void Reflect(FieldVisitor& v) override {
    v("SizeUpLumpBasePrice", SizeUpLumpBasePrice);
    v("SizeUpLumpAddPriceBase", SizeUpLumpAddPriceBase);
    v("SizeUpLumpAddPriceMultiplier", SizeUpLumpAddPriceMultiplier);
    v("SizeUpLumpMaxLevel", SizeUpLumpMaxLevel);
    v("GainAbsorptionRateBasePrice", GainAbsorptionRateBasePrice);
    v("GainAbsorptionRateAddPriceBase", GainAbsorptionRateAddPriceBase);
    v("GainAbsorptionRateAddPriceMultiplier", GainAbsorptionRateAddPriceMultiplier);
    v("GainAbsorptionRateMaxLevel", GainAbsorptionRateMaxLevel);
    v("IncreaseIncomeBasePrice", IncreaseIncomeBasePrice);
    v("IncreaseIncomeAddPriceBase", IncreaseIncomeAddPriceBase);
    v("IncreaseIncomeAddPriceMultiplier", IncreaseIncomeAddPriceMultiplier);
    v("IncreaseIncomeMaxLevel", IncreaseIncomeMaxLevel);
    v("IncomeBaseValue", IncomeBaseValue);
    v("IncomeAddValueBase", IncomeAddValueBase);
    v("IncomeAddValueMultiplier", IncomeAddValueMultiplier);
    v("NextLevelPrice", NextLevelPrice);
  }
};

}  // namespace lump
