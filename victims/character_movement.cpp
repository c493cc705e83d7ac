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
// whose centre floats above the ground) would tip the character over. The body
// turns only here, so an unchanged direction leaves its pose alone, and the
// physics has no turned body to catch up with.
void CharacterMovement::MoveTo(Vector3 direction) {
  const bool turned = !(direction == _forward);
  _forward = direction;
  const Vector3 heading{direction.x, 0, direction.z};
  if (turned && heading.SqrMagnitude() > 0) transform().LookAt(WorldPosition() + heading);
}

Vector3 CharacterMovement::WorldPosition() const {
  return _rigidbody ? _rigidbody->Position() : transform().Position();
}

}  // namespace lump
