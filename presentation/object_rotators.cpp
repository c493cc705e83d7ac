/*
 * Writes rotations only, from three behaviours that share no state: two act each fixed step, the
 * third once at creation.
 */
#include "presentation/object_rotators.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace lump {
void LookAtCamera::FixedUpdate() {
  if (Camera* camera = Camera::Main(world()))
    transform().SetRotation(camera->transform().Rotation());
}

void AutoRotation::FixedUpdate() {
  transform().SetLocalRotation(transform().LocalRotation() *
                               Quaternion::Euler(_deltaRotationDegree));
}

void RandomRotationAwaken::Awake() {
  Transform* target = _targetTransform.Get();
  if (!target) return;
  Random& random = world().Random();
  // Constrained axes take their angle from this object, even when the target is another one.
  Vector3 own = transform().EulerAngles();
  // An axis draws a random number only when unconstrained, so the constraints affect how far the
  // shared generator advances.
  Vector3 angles{_constraintX ? own.x : random.Range(_rangeMinXDegree, _rangeMaxXDegree),
                 _constraintY ? own.y : random.Range(_rangeMinYDegree, _rangeMaxYDegree),
                 _constraintZ ? own.z : random.Range(_rangeMinZDegree, _rangeMaxZDegree)};
  target->SetRotation(Quaternion::Euler(angles));
}

}  // namespace lump
