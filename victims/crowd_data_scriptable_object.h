#pragma once
// The crowd limits of a level: per victim type, the largest crowd the spawners\nmay fill it to.

#include <cstdint>
#include <vector>

#include "platform/assets/asset.h"
#include "victims/victim_type.h"

namespace lump {

struct CrowdRespawnInfo {
  lump::VictimType VictimType = lump::VictimType::None;
  int32_t MaxCrowdCount = 0;
  void Reflect(FieldVisitor& v) {
    v("VictimType", VictimType);
    v("MaxCrowdCount", MaxCrowdCount);
  }
};

class CrowdDataScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(CrowdDataScriptableObject)

 public:
  // A negative crowd limit is a load error naming the entry.
  std::string Problem(ResourceStore&) const override;

  void Reflect(FieldVisitor& v) override { v("CrowdRespawnInfos", CrowdRespawnInfos); }
  std::vector<CrowdRespawnInfo> CrowdRespawnInfos;
};

}  // namespace lump
