/*
 * Turns the target once, in Awake, and does nothing when none is set.
 */
#include "presentation/random_rotation_awaken.h"

#include "platform/core/world.h"

namespace lump {

void RandomRotationAwaken::Awake() {
  Transform* target = _targetTransform.Get();
  if (!target) return;
  Random& random = world().Random();
  Vector3 own = transform().EulerAngles();
  // Braces evaluate left to right, so x draws before y and z; a constrained axis takes nothing
  // from the world's random sequence.
  Vector3 angles{_constraintX ? own.x : random.Range(_rangeMinXDegree, _rangeMaxXDegree),
                 _constraintY ? own.y : random.Range(_rangeMinYDegree, _rangeMaxYDegree),
                 _constraintZ ? own.z : random.Range(_rangeMinZDegree, _rangeMaxZDegree)};
  target->SetRotation(Quaternion::Euler(angles));
}

}  // namespace lump
