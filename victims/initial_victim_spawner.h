#pragma once
// Scatters a fixed number of victims round itself, one per fixed step, up to\nthe crowd manager's
// limit for its type.

#include <cstdint>

#include "victims/victim_base.h"
#include "victims/victim_spawner_base.h"

namespace lump {

class InitialVictimSpawner final : public VictimSpawnerBase {
  LUMP_COMPONENT(InitialVictimSpawner)

 public:
  void Reflect(FieldVisitor& v) override;
  void FixedUpdate() override;

 private:
  Ref<VictimBase> _spawnVictimPrefab;
  int32_t _spawnNum = 0;
  float _randomSphereRange = 0;
  bool _showSpawnLog = false;
  int32_t _currentSpawnCount = 0;
};

}  // namespace lump
