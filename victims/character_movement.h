#pragma once
// The physics motion of a walking character: it always walks at its speed
// along the way it faces, upright, until it is frozen into a passenger.

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace lump {

class CharacterMovement final : public Behaviour {
  LUMP_COMPONENT(CharacterMovement)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_rigidbody", _rigidbody);
    v("_collider", _collider);
    v("_movePositionSpeedX", _movePositionSpeedX);
    v("_movePositionSpeedZ", _movePositionSpeedZ);
  }
  void Awake() override { _forward = transform().Forward(); }
  void FixedUpdate() override;

  // Turns the character about the vertical to face `direction`.
  void MoveTo(Vector3 direction);
  void Freeze() { _isFreezing = true; }
  bool IsFreezing() const { return _isFreezing; }
  Vector3 WorldPosition() const;
  Collider* GetCollider() const { return _collider.Get(); }

 private:
  Ref<Rigidbody> _rigidbody;
  Ref<Collider> _collider;
  float _movePositionSpeedX = 1;
  float _movePositionSpeedZ = 1;
  bool _isFreezing = false;
  Vector3 _forward = Vector3::Forward();
};

}  // namespace lump
