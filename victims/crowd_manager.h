#pragma once
// The crowd limits of a level: per victim type, the anchor under which the
// living victims of that type are kept (its child count is the crowd size)
// and the largest crowd the spawners may fill it to. It also shows the live
// crowd on the world's status board.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/game_object.h"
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
  void Reflect(FieldVisitor& v) override { v("CrowdRespawnInfos", CrowdRespawnInfos); }
  std::vector<CrowdRespawnInfo> CrowdRespawnInfos;
};

class CrowdManager final : public Behaviour {
  LUMP_COMPONENT(CrowdManager)

 public:
  static constexpr const char* kTag = "CrowdManager";

  struct SpawnAnchorInfo {
    lump::VictimType VictimType = lump::VictimType::None;
    Ref<Transform> Anchor;
    void Reflect(FieldVisitor& v) {
      v("VictimType", VictimType);
      v("Anchor", Anchor);
    }
  };

  void Reflect(FieldVisitor& v) override {
    v("_crowdDataScriptableObject", _crowdDataScriptableObject);
    v("_spawnAnchorInfo", _spawnAnchorInfo);
  }
  void FixedUpdate() override { ShowStatus(); }

  // The anchor of the first entry of `type`, or null.
  Transform* GetSpawnAnchor(lump::VictimType type) const;
  // The limit of the first entry of `type`; 0 when there is none.
  int32_t GetMaxCrowdCount(lump::VictimType type) const;
  // The anchor's direct children; 0 without an anchor.
  int32_t GetCurrentCrowdCount(lump::VictimType type) const;
  bool CanSpawn(lump::VictimType type) const {
    return GetCurrentCrowdCount(type) < GetMaxCrowdCount(type);
  }

 private:
  void ShowStatus();

  std::shared_ptr<CrowdDataScriptableObject> _crowdDataScriptableObject;
  std::vector<SpawnAnchorInfo> _spawnAnchorInfo;
};

}  // namespace lump
