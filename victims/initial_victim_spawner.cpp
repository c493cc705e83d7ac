/*
 * Creates at most one victim per fixed step at a random point round the spawner and hands it to
 * its type's anchor. The base class supplies the anchor, the spawn check and the final choice of
 * point.
 */
#include "victims/initial_victim_spawner.h"

#include <cmath>
#include <cstdio>

#include "platform/core/world.h"

namespace lump {

void InitialVictimSpawner::Reflect(FieldVisitor& v) {
  VictimSpawnerBase::Reflect(v);
  v.Required("_spawnVictimPrefab", _spawnVictimPrefab);
  v("_spawnNum", _spawnNum);
  v("_randomSphereRange", _randomSphereRange);
  v("_showSpawnLog", _showSpawnLog);
}

void InitialVictimSpawner::FixedUpdate() {
  Transform* anchor = SpawnAnchor();
  // No anchor: the level's crowd manager keeps no victims of this type.
  if (!CanSpawn() || _currentSpawnCount > _spawnNum || !anchor) return;
  VictimBase& victim = world().Instantiate(*_spawnVictimPrefab);
  Random& random = world().Random();
  float angle = 0, range = 0;
  // The lambda writes angle and range by reference, so the log line shows the values of its latest
  // call.
  const Vector3 p = SpawnPoint([&] {
    angle = random.Range(0.0f, 360.0f) / 180.0f * 3.1415927f;
    // A negative range lands on the opposite side: angle 0 with range -2 gives x - 2.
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
  // The crowd manager counts the anchor's direct children, so this adds the victim to the crowd.
  victim.transform().SetParent(anchor);
  victim.transform().SetLocalPosition(Vector3::Zero());
  victim.transform().SetPosition(p);
  ++_currentSpawnCount;
}

}  // namespace lump
