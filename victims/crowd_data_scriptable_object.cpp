/*
 * Validates the crowd limits by passing each entry to one checker under its indexed name; a limit
 * of zero is accepted.
 */
#include "victims/crowd_data_scriptable_object.h"

#include "platform/assets/data_checks.h"

namespace lump {

std::string CrowdDataScriptableObject::Problem(ResourceStore&) const {
  DataChecks checks;
  for (size_t i = 0; i < CrowdRespawnInfos.size(); ++i)
    checks.AtLeast("CrowdRespawnInfos[" + std::to_string(i) + "].MaxCrowdCount",
                   CrowdRespawnInfos[i].MaxCrowdCount, 0);
  return checks.Problem();
}

}  // namespace lump
