#include "victims/crowd_manager.h"

#include <cstdio>

#include "platform/core/world.h"

namespace lump {

Transform* CrowdManager::GetSpawnAnchor(lump::VictimType type) const {
  for (const SpawnAnchorInfo& info : _spawnAnchorInfo)
    if (info.VictimType == type) return info.Anchor.Get();
  return nullptr;
}

int32_t CrowdManager::GetMaxCrowdCount(lump::VictimType type) const {
  if (!_crowdDataScriptableObject) return 0;
  for (const CrowdRespawnInfo& info : _crowdDataScriptableObject->CrowdRespawnInfos)
    if (info.VictimType == type) return info.MaxCrowdCount;
  return 0;
}

int32_t CrowdManager::GetCurrentCrowdCount(lump::VictimType type) const {
  const Transform* anchor = GetSpawnAnchor(type);
  return anchor ? anchor->ChildCount() : 0;
}

// Formatted into a kept buffer: the board copies only when the text changed.
void CrowdManager::ShowStatus() {
  char line[64];
  std::snprintf(line, sizeof line, "Human %d Props %d",
                static_cast<int>(GetCurrentCrowdCount(lump::VictimType::Human)),
                static_cast<int>(GetCurrentCrowdCount(lump::VictimType::Props)));
  world().Status().Set("crowd", line);
}

}  // namespace lump
