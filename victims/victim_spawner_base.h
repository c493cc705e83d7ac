#pragma once
// What both spawners share: the crowd manager found at creation, which says\nwhether a victim of
// their type may still be added and under which anchor.

#include "platform/core/behaviour.h"
#include "victims/crowd_manager.h"
#include "victims/victim_type.h"

namespace lump {

class VictimSpawnerBase : public Behaviour {
 public:
  void Reflect(FieldVisitor& v) override { v("_victimType", _victimType); }
  void Awake() override;

 protected:
  bool CanSpawn() const { return _crowdManager && _crowdManager->CanSpawn(_victimType); }
  Transform* SpawnAnchor() const {
    return _crowdManager ? _crowdManager->GetSpawnAnchor(_victimType) : nullptr;
  }
  // Draws points with `pick` until one lies outside the crowd's kept-out
  // areas; after a few tries the last one is taken.
  template <class Pick>
  Vector3 SpawnPoint(Pick pick) const {
    constexpr int kTries = 8;
    Vector3 p = pick();
    for (int i = 1; i < kTries && _crowdManager && _crowdManager->IsKeptOut(p); ++i) p = pick();
    return p;
  }

 private:
  lump::VictimType _victimType = lump::VictimType::None;
  Ref<CrowdManager> _crowdManager;
};

}  // namespace lump
