/*
 * Shakes a target around the rest pose recorded in Awake. BeginShake loads the intensity, and each
 * fixed step places a random displacement and lowers it. Once it runs out, or on a stop or
 * disable, the rest pose is put back.
 */
#include "presentation/object_shake.h"

#include "platform/core/world.h"

namespace lump {
namespace {

// Scales the intensity for each quaternion component: at intensity 0.5 a component shifts by up to
// 0.1.
constexpr float kRotationJitter = 0.2f;

}  // namespace

void ObjectShake::Awake() {
  Transform* target = _targetTransform.Get();
  if (!target) return;
  _targetRect = target->gameObject().GetComponent<RectTransform>();
  Vector2 anchored = _targetRect ? _targetRect->AnchoredPosition() : Vector2{};
  _originLocalPosition = _targetRect ? Vector3{anchored.x, anchored.y, 0} : target->LocalPosition();
  _originLocalRotation = target->LocalRotation();
}

void ObjectShake::BeginShake() {
  // A call during a shake does not refill the intensity.
  if (_isShaking) return;
  _isShaking = true;
  _tempShakeIntensity = _shakeIntensity;
}

void ObjectShake::StopShake() {
  _isShaking = false;
  Restore();
}

void ObjectShake::FixedUpdate() {
  // With intensity 1 and decay 0.25, four steps displace the target and the fifth restores it.
  if (_tempShakeIntensity <= 0 || !_isShaking) {
    _isShaking = false;
    Restore();
    return;
  }
  if (!_targetTransform) return;
  const float i = _tempShakeIntensity;
  Random& random = world().Random();
  // Measured from the rest pose, not the current one, so displacements do not add up.
  Vector3 offset = random.InsideUnitSphere() * i;
  Quaternion r = _originLocalRotation;
  r.x += kRotationJitter * random.Range(-i, i);
  r.y += kRotationJitter * random.Range(-i, i);
  r.z += kRotationJitter * random.Range(-i, i);
  r.w += kRotationJitter * random.Range(-i, i);
  // The jittered quaternion is no longer of unit length; as a rotation it
  // only counts once normalised.
  Place(offset, r.Normalized());
  _isDisplaced = true;
  _tempShakeIntensity -= _shakeDecay;
}

void ObjectShake::OnDisable() {
  _isShaking = false;
  Restore();
}

void ObjectShake::Restore() {
  // Without a displacement nothing is written, so an idle shaker leaves the target's pose to
  // others.
  if (!_isDisplaced) return;
  Place({}, _originLocalRotation);
  _isDisplaced = false;
}

void ObjectShake::Place(Vector3 offset, Quaternion rotation) {
  Transform* target = _targetTransform.Get();
  if (!target) return;
  Vector3 p = _originLocalPosition + offset;
  if (RectTransform* rect = _targetRect.Get()) {
    // A rect target takes only X and Y, in the anchored coordinates Awake recorded.
    rect->SetAnchoredPosition({p.x, p.y});
    return;
  }
  target->SetLocalPosition(p);
  target->SetLocalRotation(rotation);
}

}  // namespace lump
