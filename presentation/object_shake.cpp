#include "presentation/object_shake.h"

#include "platform/core/world.h"

namespace lump {
namespace {

constexpr float kRotationJitter = 0.2f;

}  // namespace

void ObjectShake::Awake() {
  if (Transform* target = _targetTransform.Get()) {
    _originLocalPosition = target->LocalPosition();
    _originLocalRotation = target->LocalRotation();
  }
}

void ObjectShake::BeginShake() {
  if (_isShaking) return;
  _isShaking = true;
  _tempShakeIntensity = _shakeIntensity;
}

void ObjectShake::StopShake() {
  _isShaking = false;
  Restore();
}

void ObjectShake::FixedUpdate() {
  if (_tempShakeIntensity <= 0 || !_isShaking) {
    _isShaking = false;
    Restore();
    return;
  }
  Transform* target = _targetTransform.Get();
  if (!target) return;
  const float i = _tempShakeIntensity;
  Random& random = world().Random();
  Vector3 offset = random.InsideUnitSphere() * i;
  Quaternion r = _originLocalRotation;
  r.x += kRotationJitter * random.Range(-i, i);
  r.y += kRotationJitter * random.Range(-i, i);
  r.z += kRotationJitter * random.Range(-i, i);
  r.w += kRotationJitter * random.Range(-i, i);
  target->SetLocalPosition(_originLocalPosition + offset);
  // The jittered quaternion is no longer of unit length; as a rotation it
  // only counts once normalised.
  target->SetLocalRotation(r.Normalized());
  _isDisplaced = true;
  _tempShakeIntensity -= _shakeDecay;
}

void ObjectShake::OnDisable() {
  _isShaking = false;
  Restore();
}

void ObjectShake::Restore() {
  Transform* target = _targetTransform.Get();
  if (!_isDisplaced || !target) return;
  target->SetLocalPosition(_originLocalPosition);
  target->SetLocalRotation(_originLocalRotation);
  _isDisplaced = false;
}

}  // namespace lump
