/*
 * Keeps the member list and reduces it to one sphere in two passes: the first finds the weighted
 * centre, which the second needs to measure how far the members reach.
 */
#include "platform/camera_rig/target_group.h"

#include <algorithm>

namespace lump {

void TargetGroup::AddMember(Transform& target, float weight, float radius) {
  _targets.push_back({Ref<Transform>(target), weight, radius});
}

void TargetGroup::RemoveMember(const Transform& target) {
  auto it = std::find_if(_targets.begin(), _targets.end(),
                         [&](const TargetGroupMember& m) { return m.target.Get() == &target; });
  if (it != _targets.end()) _targets.erase(it);
}

std::optional<TargetGroup::Sphere> TargetGroup::BoundingSphere() const {
  Vector3 weighted;
  float totalWeight = 0;
  for (const TargetGroupMember& m : _targets) {
    if (!m.target || m.weight <= 0) continue;
    weighted += m.target->Position() * m.weight;
    totalWeight += m.weight;
  }
  // Only weights above 0 were added, so a total of 0 means that nobody took part; leaving here
  // also avoids a division by 0.
  if (totalWeight <= 0) return std::nullopt;
  Sphere s{weighted / totalWeight, 0};
  for (const TargetGroupMember& m : _targets) {
    if (!m.target || m.weight <= 0) continue;
    // A negative radius counts as 0, so the member's position itself stays inside.
    s.radius = std::max(
        s.radius, Vector3::Distance(m.target->Position(), s.center) + std::max(m.radius, 0.0f));
  }
  return s;
}

}  // namespace lump
