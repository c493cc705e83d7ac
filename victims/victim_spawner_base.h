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

 private:
  lump::VictimType _victimType = lump::VictimType::None;
  Ref<CrowdManager> _crowdManager;
};

}  // namespace lump
