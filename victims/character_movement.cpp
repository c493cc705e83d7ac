#include "victims/character_movement.h"

#include "platform/core/transform.h"

namespace lump {

void CharacterMovement::FixedUpdate() {
  Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  if (_isFreezing) {
    body->SetConstraints(RigidbodyConstraints::None);
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return;
  }
  body->SetConstraints(RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
  const Vector3 f = transform().Forward();
  body->SetVelocity({f.x * _movePositionSpeedX, body->Velocity().y, f.z * _movePositionSpeedZ});
}

// Only the heading counts: a direction that points up or down (away from a lump
// whose centre floats above the ground) would tip the character over.
void CharacterMovement::MoveTo(Vector3 direction) {
  _forward = direction;
  const Vector3 heading{direction.x, 0, direction.z};
  if (heading.SqrMagnitude() > 0) transform().LookAt(WorldPosition() + heading);
}

Vector3 CharacterMovement::WorldPosition() const {
  return _rigidbody ? _rigidbody->Position() : transform().Position();
}

}  // namespace lump
