#pragma once
// The spawners that keep a level's crowd alive: the initial spawner
// scatters a fixed number of victims round itself, one per fixed step; the
// respawner adds one about every second. Both stop at the crowd manager's
// limit for their type.

#include "platform/core/behaviour.h"
#include "victims/crowd_manager.h"
#include "victims/victim_base.h"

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
