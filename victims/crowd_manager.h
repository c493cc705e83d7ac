#pragma once
// The crowd limits of a level: per victim type, the anchor under which the
// living victims of that type are kept (its child count is the crowd size)
// and the largest crowd the spawners may fill it to. It also shows the live
// crowd on the world's status board.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "victims/crowd_data_scriptable_object.h"
#include "victims/crowd_separation.h"
#include "victims/victim_type.h"

namespace lump {

class CrowdManager final : public Behaviour {
  LUMP_COMPONENT(CrowdManager)

 public:
  // Of the human template's capsule.
  static constexpr float kHumanRadius = 0.3f;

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
  void FixedUpdate() override;

  // The anchor of the first entry of `type`, or null.
  Transform* GetSpawnAnchor(lump::VictimType type) const;
  // The limit of the first entry of `type`; 0 when there is none.
  int32_t GetMaxCrowdCount(lump::VictimType type) const;
  // The anchor's direct children; 0 without an anchor.
  int32_t GetCurrentCrowdCount(lump::VictimType type) const;
  bool CanSpawn(lump::VictimType type) const {
    return GetCurrentCrowdCount(type) < GetMaxCrowdCount(type);
  }

  // Walking characters pass through each other in the physics (their bodies
  // are crowd bodies); the crowd keeps them apart. Each reports where it
  // stands on every fixed step and gets back a slot and the number of the
  // round it joined; the crowd's next fixed step separates that round, and
  // from then until the round after, `PushFor` gives the character its push
  // out of its neighbours. Every character is thus pushed one step after it
  // stood there, whichever runs first, and one destroyed meanwhile is simply
  // never asked about.
  int32_t Report(Vector3 position, uint64_t& round);
  Vector3 PushFor(uint64_t round, int32_t slot) const;

  // Areas where the stage removes a victim at once (its kill areas): the
  // spawners keep new victims out of them, so that none is born only to die.
  // A point is kept out when it lies over an area's collider, seen from above.
  void KeepSpawnsOutOf(Collider& area) { _keptOut.push_back(Ref<Collider>(&area)); }
  bool IsKeptOut(Vector3 point) const;

 private:
  void ShowStatus();

  std::shared_ptr<CrowdDataScriptableObject> _crowdDataScriptableObject;
  std::vector<SpawnAnchorInfo> _spawnAnchorInfo;
  CrowdSeparation _separation{kHumanRadius};
  std::vector<Vector3> _standing;  // the round being reported
  uint64_t _round = 1;
  uint64_t _separatedRound = 0;
  const std::vector<Vector3>* _pushes = nullptr;  // of the separated round
  std::vector<Ref<Collider>> _keptOut;
};

}  // namespace lump
