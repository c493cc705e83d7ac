#pragma once
// Follows a target's position smoothly: each fixed step it covers a fixed
// fraction of the way to the target, and sits at that point plus an offset.
// A locked axis holds the offset's value on that axis instead.

#include "foundation/target_value_chaser.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace lump {

class TransformChaser final : public Behaviour {
  LUMP_COMPONENT(TransformChaser)

 public:
  void StartChase(Transform* target, Vector3 offset);
  // Stops and forgets the target.
  void StopChase();
  // Stops and keeps the target for a later resume.
  void PauseChase() { IsEnabledChase = false; }
  // Jumps onto target + offset (locks do not apply); nothing without a target.
  void Sync();
  // False without a target; otherwise whether what is left of the chase
  // (from the smoothed point to the target) is below _positionEps.
  bool IsSufficientNearest() const;

  void Awake() override;
  void FixedUpdate() override;

  void Reflect(FieldVisitor& v) override {
    v("_currentTargetTransform", _currentTargetTransform);
    v("_chasePositionMultiplier", _chasePositionMultiplier);
    v("_lockPositionX", _lockPositionX);
    v("_lockPositionY", _lockPositionY);
    v("_lockPositionZ", _lockPositionZ);
    v("_positionEps", _positionEps);
    v("_positionOffset", _positionOffset);
    v("IsEnabledChase", IsEnabledChase);
  }

  bool IsEnabledChase = true;

 private:
  Ref<Transform> _currentTargetTransform;
  float _chasePositionMultiplier = TargetValueChaserV3::kDefaultDeltaMultiplier;
  bool _lockPositionX = false;
  bool _lockPositionY = false;
  bool _lockPositionZ = false;
  float _positionEps = 0.001f;
  TargetValueChaserV3 _positionChaser;
  Vector3 _positionOffset;
};

}  // namespace lump
