#pragma once
// Behaviours that only turn their object: a billboard that faces the way
// the main camera faces, a constant spinner about the object's own axes,
// and a one-off random orientation at creation.

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace lump {

// Takes the main camera's world rotation each fixed step. A label under it
// reads from the camera when it faces away from its forward (TextMesh
// reads towards its forward, so such a label is turned half round).
class LookAtCamera final : public Behaviour {
  LUMP_COMPONENT(LookAtCamera)

 public:
  void FixedUpdate() override;
};

// Turns by _deltaRotationDegree (Euler degrees) about its own axes each
// fixed step.
class AutoRotation final : public Behaviour {
  LUMP_COMPONENT(AutoRotation)

 public:
  void FixedUpdate() override;
  void Reflect(FieldVisitor& v) override { v("_deltaRotationDegree", _deltaRotationDegree); }

 private:
  Vector3 _deltaRotationDegree;
};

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
