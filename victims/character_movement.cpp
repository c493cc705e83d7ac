#include "victims/character_movement.h"

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace lump {

void CharacterMovement::Awake() {
  _forward = transform().Forward();
  _crowd = FindTagged<CrowdManager>(world(), SceneTags::kCrowdManager);
}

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
  Vector3 push;
  if (CrowdManager* crowd = _crowd.Get()) {
    push = crowd->PushFor(_crowdRound, _crowdSlot);
    _crowdSlot = crowd->Report(body->Position(), _crowdRound);
  }
  body->SetVelocity(
      {f.x * _movePositionSpeedX + push.x, body->Velocity().y, f.z * _movePositionSpeedZ + push.z});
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
