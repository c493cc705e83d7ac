/*
 * Checks the numbers of one price table and returns the outcome as text. The three upgrades have
 * the same four fields, so they are copied into a local table and checked in a loop. The income
 * values and the next level's price follow, and one DataChecks object collects everything.
 */
#include "economy/prices_sheet_scriptable_object.h"

#include "platform/assets/data_checks.h"

namespace lump {

std::string PricesSheetScriptableObject::Problem(ResourceStore&) const {
  DataChecks checks;
  const struct {
    const char* name;
    int32_t basePrice, addPriceBase;
    float addPriceMultiplier;
    int32_t maxLevel;
  } items[] = {{"SizeUpLump", SizeUpLumpBasePrice, SizeUpLumpAddPriceBase,
                SizeUpLumpAddPriceMultiplier, SizeUpLumpMaxLevel},
               {"GainAbsorptionRate", GainAbsorptionRateBasePrice, GainAbsorptionRateAddPriceBase,
                GainAbsorptionRateAddPriceMultiplier, GainAbsorptionRateMaxLevel},
               {"IncreaseIncome", IncreaseIncomeBasePrice, IncreaseIncomeAddPriceBase,
                IncreaseIncomeAddPriceMultiplier, IncreaseIncomeMaxLevel}};
  for (const auto& item : items) {
    const std::string name = item.name;
    // Prefix and suffix must together spell the member's name, as in SizeUpLumpBasePrice, so
    // renaming a field means changing the text here too.
    checks.AtLeast(name + "BasePrice", item.basePrice, 0)
        .AtLeast(name + "AddPriceBase", item.addPriceBase, 0)
        .AtLeast(name + "AddPriceMultiplier", item.addPriceMultiplier, 0)
        .AtLeast(name + "MaxLevel", item.maxLevel, 1);
  }
  // NextLevelPrice starts at 0, below its minimum of 1, so a sheet has to set it.
  return checks.AtLeast("IncomeBaseValue", IncomeBaseValue, 0)
      .AtLeast("IncomeAddValueBase", IncomeAddValueBase, 0)
      .AtLeast("IncomeAddValueMultiplier", IncomeAddValueMultiplier, 0)
      .AtLeast("NextLevelPrice", NextLevelPrice, 1)
      .Problem();
}

}  // namespace lump
