#pragma once
// Smooths what a virtual camera follows and looks at: the camera tracks two
// proxy objects, and each fixed step the proxies cover a fixed fraction of
// the way to the real follow and look-at targets.

#include "foundation/target_value_chaser.h"
#include "platform/camera_rig/virtual_camera.h"

namespace lump {

class VirtualCameraController final : public Behaviour {
  LUMP_COMPONENT(VirtualCameraController)

 public:
  void SetFollowTarget(Transform* followTarget) { _followTarget = followTarget; }
  void SetLookAtTarget(Transform* lookAtTarget) { _lookAtTarget = lookAtTarget; }
  // Settles the camera on `target`: it becomes both follow and look-at target.
  void Stop(Transform* target);

  void Awake() override;
  void FixedUpdate() override;

  void Reflect(FieldVisitor& v) override {
    v("_virtualCamera", _virtualCamera);
    v("_followTarget", _followTarget);
    v("_lookAtTarget", _lookAtTarget);
    v("_realFollowTarget", _realFollowTarget);
    v("_realLookAtTarget", _realLookAtTarget);
    v("_followChaserDeltaMultiplier", _followChaserDeltaMultiplier);
    v("_lookAtChaserDeltaMultiplier", _lookAtChaserDeltaMultiplier);
  }

 private:
  static void Snap(Transform* target, Transform* proxy, TargetValueChaserV3& chaser);
  static void Chase(Transform* target, Transform* proxy, TargetValueChaserV3& chaser,
                    float multiplier);

  Ref<VirtualCamera> _virtualCamera;
  Ref<Transform> _followTarget;
  Ref<Transform> _lookAtTarget;
  Ref<Transform> _realFollowTarget;
  Ref<Transform> _realLookAtTarget;
  float _followChaserDeltaMultiplier = 0.1f;
  float _lookAtChaserDeltaMultiplier = 0.1f;
  TargetValueChaserV3 _followPositionChaser;
  TargetValueChaserV3 _lookAtPositionChaser;
};

}  // namespace lump
