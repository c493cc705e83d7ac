/*
 * Counts unpaused fixed steps until the current interval is exceeded, then draws a new interval
 * and tries to add a victim near this spawner. The interval starts at zero, so the first step that
 * adds time already makes an attempt. The timer restarts before the crowd manager is asked, so a
 * refused attempt also waits a whole interval.
 */
#include "victims/victim_spawner.h"

#include "foundation/vector3_utilities.h"
#include "platform/core/world.h"

namespace lump {

void VictimSpawner::Reflect(FieldVisitor& v) {
  VictimSpawnerBase::Reflect(v);
  v.Required("_victimPrefab", _victimPrefab);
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
  // Paused steps add no time, so the remaining wait is kept until Resume().
  if (_paused) return;
  _compareTimeForRespawn += world().Time().FixedDeltaTime();
  if (_compareTimeForRespawn - _lastSpawnedTime > _currentInterval) TrySpawn();
}

void VictimSpawner::TrySpawn() {
  Random& random = world().Random();
  const float r = random.Range(-_spawnIntervalRandomOffsetRate, _spawnIntervalRandomOffsetRate);
  // With the defaults 1 and 0.2, this gives 0.8 to 1.2.
  _currentInterval = _spawnInterval + r * _spawnInterval;
  _lastSpawnedTime = _compareTimeForRespawn = static_cast<float>(world().Time().FixedTime());
  Transform* anchor = SpawnAnchor();
  // No anchor: the level's crowd manager keeps no victims of this type.
  if (!CanSpawn() || !anchor) return;
  VictimBase& victim = world().Instantiate(*_victimPrefab, anchor);
  const Vector3 at = SpawnPoint([&] {
    return transform().Position() +
           Vector3Utilities::RandomRange(_spawnRandomOffsetMin, _spawnRandomOffsetMax, random);
  });
  victim.transform().SetPosition(at);
  victim.transform().SetRotation(Quaternion::Identity());
}

}  // namespace lump
