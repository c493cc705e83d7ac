#pragma once
// A set of transforms that a VirtualCamera keeps in view together. Members
// keep the order they were added in (game code stores per-member values by
// position), and each has a weight and a radius that game code may write:
//
//   for (TargetGroupMember& m : group.Members()) m.radius = authored[i++] + rate;
//
// Members whose transform is gone or whose weight is not above 0 take no
// part in the framing.

#include <optional>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace lump {

struct TargetGroupMember {
  Ref<Transform> target;
  float weight = 1;
  float radius = 1;

  void Reflect(FieldVisitor& v) {
    v("target", target);
    v("weight", weight);
    v("radius", radius);
  }
};

class TargetGroup final : public Component {
  LUMP_COMPONENT(TargetGroup)

 public:
  struct Sphere {
    Vector3 center;
    float radius = 0;
  };

  std::span<TargetGroupMember> Members() { return _targets; }
  std::span<const TargetGroupMember> Members() const { return _targets; }
  int MemberCount() const { return static_cast<int>(_targets.size()); }
  void AddMember(Transform& target, float weight, float radius);
  // Removes the first member on `target`; later members move up one place.
  void RemoveMember(const Transform& target);

  // Centred on the weighted mean of the members' positions, reaching round
  // every member's sphere; none when no member takes part.
  std::optional<Sphere> BoundingSphere() const;

  void Reflect(FieldVisitor& v) override { v("targets", _targets); }

 private:
  std::vector<TargetGroupMember> _targets;
};

}  // namespace lump
