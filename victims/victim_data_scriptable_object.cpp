/*
 * Checks every entry's income weight against a minimum of 1, labelling each check with its index,
 * as in VictimDataList[2].IncomeWeight.
 */
#include "victims/victim_data_scriptable_object.h"

#include "platform/assets/data_checks.h"

namespace lump {

std::string VictimDataScriptableObject::Problem(ResourceStore&) const {
  DataChecks checks;
  for (size_t i = 0; i < VictimDataList.size(); ++i)
    checks.AtLeast("VictimDataList[" + std::to_string(i) + "].IncomeWeight",
                   VictimDataList[i].IncomeWeight, 1);
  return checks.Problem();
}

}  // namespace lump
