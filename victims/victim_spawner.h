#pragma once
// The respawner that keeps a level's crowd alive: it adds a victim about
// every second, up to the crowd manager's limit for its type.

#include "victims/victim_base.h"
#include "victims/victim_spawner_base.h"

namespace lump {

class VictimSpawner final : public VictimSpawnerBase {
  LUMP_COMPONENT(VictimSpawner)

 public:
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

  void Pause() { _paused = true; }
  void Resume() { _paused = false; }

 private:
  void TrySpawn();

  Ref<VictimBase> _victimPrefab;
  float _spawnInterval = 1;
  float _spawnIntervalRandomOffsetRate = 0.2f;
  Vector3 _spawnRandomOffsetMin;
  Vector3 _spawnRandomOffsetMax;
  float _lastSpawnedTime = 0;
  float _currentInterval = 0;
  float _compareTimeForRespawn = 0;
  bool _paused = false;
};

}  // namespace lump
