#pragma once
// Widens the camera's framing as the lump grows: every member of the
// framed target group gets its authored radius plus a term proportional to
// the lump's size rate.

#include <vector>

#include "platform/camera_rig/target_group.h"
#include "platform/core/game_object.h"

namespace lump {

class CameraController final : public Behaviour {
  LUMP_COMPONENT(CameraController)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_targetGroup", _targetGroup);
    v("_expandRadiusMultiplier", _expandRadiusMultiplier);
  }
  void Awake() override;

  void UpdateRadius(float rate);

 private:
  Ref<TargetGroup> _targetGroup;
  float _expandRadiusMultiplier = 1;
  std::vector<float> _initialTargetGroupRadiusList;
};

}  // namespace lump
