#include "player/camera_controller.h"

namespace lump {

void CameraController::Awake() {
  for (const TargetGroupMember& member : _targetGroup->Members())
    _initialTargetGroupRadiusList.push_back(member.radius);
}

// The group's members are authored once; a member added later keeps the radius it was given.
void CameraController::UpdateRadius(float rate) {
  auto members = _targetGroup->Members();
  const size_t count = std::min(members.size(), _initialTargetGroupRadiusList.size());
  for (size_t i = 0; i < count; ++i)
    members[i].radius = _initialTargetGroupRadiusList[i] + rate * _expandRadiusMultiplier;
}

}  // namespace lump
