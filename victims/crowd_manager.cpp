/*
 * Answers questions about spawn anchors, crowd sizes and kept-out ground, and spaces the walkers
 * apart. Walkers report their positions and keep the round and slot they get; the next FixedUpdate
 * separates that batch, and PushFor then returns each slot's push until the following update.
 */
#include "victims/crowd_manager.h"

#include <cstdio>

#include "platform/core/world.h"

namespace lump {

Transform* CrowdManager::GetSpawnAnchor(lump::VictimType type) const {
  for (const SpawnAnchorInfo& info : _spawnAnchorInfo)
    if (info.VictimType == type) return info.Anchor.Get();
  return nullptr;
}

int32_t CrowdManager::GetMaxCrowdCount(lump::VictimType type) const {
  if (!_crowdDataScriptableObject) return 0;
  for (const CrowdRespawnInfo& info : _crowdDataScriptableObject->CrowdRespawnInfos)
    if (info.VictimType == type) return info.MaxCrowdCount;
  return 0;
}

int32_t CrowdManager::GetCurrentCrowdCount(lump::VictimType type) const {
  const Transform* anchor = GetSpawnAnchor(type);
  // The crowd is counted as the anchor's children, so parenting anything else there raises the
  // count.
  return anchor ? anchor->ChildCount() : 0;
}

bool CrowdManager::IsKeptOut(Vector3 point) const {
  for (const Ref<Collider>& area : _keptOut) {
    const Collider* collider = area.Get();
    if (!collider) continue;
    const Bounds b = collider->Bounds();
    // Height is ignored, and a point exactly on the border counts as kept out.
    if (point.x >= b.Min().x && point.x <= b.Max().x && point.z >= b.Min().z &&
        point.z <= b.Max().z)
      return true;
  }
  return false;
}

void CrowdManager::FixedUpdate() {
  _pushes = &_separation.Separate(_standing, world().Time().FixedDeltaTime());
  // Positions reported in round 7 are separated as round 7, while new reports are stamped 8.
  _separatedRound = _round++;
  _standing.clear();
  ShowStatus();
}

int32_t CrowdManager::Report(Vector3 position, uint64_t& round) {
  round = _round;
  _standing.push_back(position);
  return static_cast<int32_t>(_standing.size() - 1);
}

Vector3 CrowdManager::PushFor(uint64_t round, int32_t slot) const {
  // A slot only means something in its own round; a walker that missed a round gets no push
  // instead of another's.
  if (round != _separatedRound || !_pushes) return {};
  return (*_pushes)[static_cast<size_t>(slot)];
}

// Formatted into a kept buffer: the board copies only when the text changed.
void CrowdManager::ShowStatus() {
  char line[64];
  std::snprintf(line, sizeof line, "Human %d Props %d",
                static_cast<int>(GetCurrentCrowdCount(lump::VictimType::Human)),
                static_cast<int>(GetCurrentCrowdCount(lump::VictimType::Props)));
  world().Status().Set("crowd", line);
}

}  // namespace lump
