#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace lump {

// At creation gives the target a world rotation whose Euler angles are drawn
// per axis from [min, max] degrees, or kept from this object's own rotation
// where the axis is constrained.
class RandomRotationAwaken final : public Behaviour {
  LUMP_COMPONENT(RandomRotationAwaken)

 public:
  void Awake() override;
  void Reflect(FieldVisitor& v) override {
    v("_targetTransform", _targetTransform);
    v("_rangeMinXDegree", _rangeMinXDegree);
    v("_rangeMaxXDegree", _rangeMaxXDegree);
    v("_rangeMinYDegree", _rangeMinYDegree);
    v("_rangeMaxYDegree", _rangeMaxYDegree);
    v("_rangeMinZDegree", _rangeMinZDegree);
    v("_rangeMaxZDegree", _rangeMaxZDegree);
    v("_constraintX", _constraintX);
    v("_constraintY", _constraintY);
    v("_constraintZ", _constraintZ);
  }

 private:
  Ref<Transform> _targetTransform;
  float _rangeMinXDegree = 0, _rangeMaxXDegree = 0;
  float _rangeMinYDegree = 0, _rangeMaxYDegree = 0;
  float _rangeMinZDegree = 0, _rangeMaxZDegree = 0;
  bool _constraintX = false, _constraintY = false, _constraintZ = false;
};

}  // namespace lump
