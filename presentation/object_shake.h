#pragma once
// Jitters a target for a moment: each fixed step of a shake puts it at a
// random offset from where it stood at creation, no bigger than the current
// intensity, and the intensity falls by _shakeDecay until it is spent. A
// shake that ends, or is stopped, puts the target back where it stood.
// A UI element (one with a RectTransform) shakes its anchored position, in
// canvas units, since UI neither takes its place from the transform nor
// turns.

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace lump {

class ObjectShake final : public Behaviour {
  LUMP_COMPONENT(ObjectShake)

 public:
  // Starts at full intensity; ignored while a shake runs.
  void BeginShake();
  void StopShake();
  bool IsShaking() const { return _isShaking; }

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

  void Reflect(FieldVisitor& v) override {
    v("_targetTransform", _targetTransform);
    v("_shakeDecay", _shakeDecay);
    v("_shakeIntensity", _shakeIntensity);
  }

 private:
  void Restore();
  void Place(Vector3 offset, Quaternion rotation);

  Ref<Transform> _targetTransform;
  Ref<RectTransform> _targetRect;  // the target's, when it is a UI element
  float _shakeDecay = 0.003f;
  float _shakeIntensity = 0.2f;
  bool _isShaking = false;
  Vector3 _originLocalPosition;  // of a UI element: its anchored position
  Quaternion _originLocalRotation;
  float _tempShakeIntensity = 0;
  bool _isDisplaced = false;  // the target stands away from its origin
};

}  // namespace lump
