#include "victims/victim_spawner.h"

#include <cmath>
#include <cstdio>

#include "foundation/vector3_utilities.h"
#include "platform/core/world.h"

namespace lump {

void VictimSpawnerBase::Awake() {
  GameObject* go = world().FindWithTag(CrowdManager::kTag);
  _crowdManager = go ? go->GetComponent<CrowdManager>() : nullptr;
}

void VictimSpawner::Reflect(FieldVisitor& v) {
  VictimSpawnerBase::Reflect(v);
  v("_victimPrefab", _victimPrefab);
  v("_spawnInterval", _spawnInterval);
  v("_spawnIntervalRandomOffsetRate", _spawnIntervalRandomOffsetRate);
  v("_spawnRandomOffsetMin", _spawnRandomOffsetMin);
  v("_spawnRandomOffsetMax", _spawnRandomOffsetMax);
}

void VictimSpawner::Awake() {
  VictimSpawnerBase::Awake();
  _lastSpawnedTime = 0;
  _compareTimeForRespawn = 0;
}

void VictimSpawner::FixedUpdate() {
  if (_paused) return;
  _compareTimeForRespawn += world().Time().FixedDeltaTime();
  if (_compareTimeForRespawn - _lastSpawnedTime > _currentInterval) TrySpawn();
}

void VictimSpawner::TrySpawn() {
  Random& random = world().Random();
  const float r = random.Range(-_spawnIntervalRandomOffsetRate, _spawnIntervalRandomOffsetRate);
  _currentInterval = _spawnInterval + r * _spawnInterval;
  _lastSpawnedTime = _compareTimeForRespawn = static_cast<float>(world().Time().FixedTime());
  Transform* anchor = SpawnAnchor();
  if (!CanSpawn() || !_victimPrefab || !anchor) return;
  VictimBase& victim = world().Instantiate(*_victimPrefab, anchor);
  const Vector3 at = SpawnPoint([&] {
    return transform().Position() +
           Vector3Utilities::RandomRange(_spawnRandomOffsetMin, _spawnRandomOffsetMax, random);
  });
  victim.transform().SetPosition(at);
  victim.transform().SetRotation(Quaternion::Identity());
}

void InitialVictimSpawner::Reflect(FieldVisitor& v) {
  VictimSpawnerBase::Reflect(v);
  v("_spawnVictimPrefab", _spawnVictimPrefab);
  v("_spawnNum", _spawnNum);
  v("_randomSphereRange", _randomSphereRange);
  v("_showSpawnLog", _showSpawnLog);
}

void InitialVictimSpawner::FixedUpdate() {
  Transform* anchor = SpawnAnchor();
  if (!CanSpawn() || _currentSpawnCount > _spawnNum || !_spawnVictimPrefab || !anchor) return;
  VictimBase& victim = world().Instantiate(*_spawnVictimPrefab);
  Random& random = world().Random();
  float angle = 0, range = 0;
  const Vector3 p = SpawnPoint([&] {
    angle = random.Range(0.0f, 360.0f) / 180.0f * 3.1415927f;
    range = _randomSphereRange * random.Range(-1.0f, 1.0f);
    const Vector3 s = transform().Position();
    return Vector3{s.x + std::cos(angle) * range, s.y, s.z + std::sin(angle) * range};
  });
  if (_showSpawnLog) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "[InitialVictimSpawner] angle: %g, range: %g, new p: (%.2f, %.2f, %.2f)", angle,
                  range, p.x, p.y, p.z);
    world().Log().Info(line);
  }
  victim.transform().SetParent(anchor);
  victim.transform().SetLocalPosition(Vector3::Zero());
  victim.transform().SetPosition(p);
  ++_currentSpawnCount;
}

}  // namespace lump
