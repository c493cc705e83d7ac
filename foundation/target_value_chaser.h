#pragma once
// A value that moves toward its target by a fixed fraction of the remaining
// distance at each Update, whatever the step length: a multiplier of 1 jumps
// to the target, one in (0, 1) approaches it geometrically, one above 1
// overshoots. Nothing is clamped or snapped.

#include "platform/core/vector.h"

namespace lump {

template <class V>
class TargetValueChaserBase {
 public:
  static constexpr float kDefaultDeltaMultiplier = 0.005f;

  explicit TargetValueChaserBase(V targetValue = V{},
                                 float deltaMultiplier = kDefaultDeltaMultiplier,
                                 V initialValue = V{})
      : _targetValue(targetValue), _currentValue(initialValue), _deltaMultiplier(deltaMultiplier) {}
  virtual ~TargetValueChaserBase() = default;

  V GetTargetValue() const { return _targetValue; }
  V GetCurrentValue() const { return _currentValue; }
  void Sync(V value) { _targetValue = _currentValue = value; }
  void SetTargetValue(V v) { _targetValue = v; }
  void SetCurrentValue(V v) { _currentValue = v; }
  void SetDeltaMultiplier(float m) { _deltaMultiplier = m; }

  virtual void Update() = 0;

 protected:
  // Component by component, as the vector operators work.
  void StepTowardTarget() {
    _currentValue = _currentValue + (_targetValue - _currentValue) * _deltaMultiplier;
  }

 private:
  V _targetValue;
  V _currentValue;
  float _deltaMultiplier;
};

class TargetValueChaserV1 final : public TargetValueChaserBase<float> {
 public:
  using TargetValueChaserBase::TargetValueChaserBase;
  void Update() override { StepTowardTarget(); }
};

class TargetValueChaserV2 final : public TargetValueChaserBase<Vector2> {
 public:
  using TargetValueChaserBase::TargetValueChaserBase;
  void Update() override { StepTowardTarget(); }
};

class TargetValueChaserV3 final : public TargetValueChaserBase<Vector3> {
 public:
  using TargetValueChaserBase::TargetValueChaserBase;
  void Update() override { StepTowardTarget(); }
};

}  // namespace lump
