#pragma once
// What a victim of each type is worth.

#include <cstdint>
#include <vector>

#include "platform/assets/asset.h"
#include "victims/victim_type.h"

namespace lump {

struct VictimData {
  lump::VictimType VictimType = lump::VictimType::None;
  int32_t IncomeWeight = 0;
  void Reflect(FieldVisitor& v) {
    v("VictimType", VictimType);
    v("IncomeWeight", IncomeWeight);
  }
};

class VictimDataScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(VictimDataScriptableObject)

 public:
  // A victim worth less than 1 is a load error naming the entry.
  std::string Problem(ResourceStore&) const override;

  void Reflect(FieldVisitor& v) override { v("VictimDataList", VictimDataList); }
  // The first entry of `type`, or null.
  const VictimData* Find(VictimType type) const {
    for (const VictimData& d : VictimDataList)
      if (d.VictimType == type) return &d;
    return nullptr;
  }
  std::vector<VictimData> VictimDataList;
};

}  // namespace lump
