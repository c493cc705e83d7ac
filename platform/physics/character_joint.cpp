/*
 * Keeps a joint's rest frames and passes its changes on to the PhysicsWorld. The setters store
 * their value and go through Changed, which measures the rest anew and, for an active joint, takes
 * it out of the physics and puts it in again. Without a PhysicsWorld in the world the joint only
 * keeps its values.
 */
#include "platform/physics/character_joint.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace lump {

bool CharacterJoint::IsActing() const {
  PhysicsWorld* physics = world().Find<PhysicsWorld>();
  return physics && physics->IsActing(*this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  Changed();
}

void CharacterJoint::SetAnchor(Vector3 anchor) {
  _anchor = anchor;
  Changed();
}

void CharacterJoint::SetAxis(Vector3 axis) {
  _axis = axis;
  Changed();
}

void CharacterJoint::SetLimits(float swingDegrees, float twistDegrees) {
  _swingLimit = swingDegrees;
  _twistLimit = twistDegrees;
  Changed();
}

// The constraint is made again at the next step, from the new rest.
void CharacterJoint::Changed() {
  // Done for inactive joints too: OnEnable then finds a rest and keeps this one.
  TakeRest();
  if (!IsActiveAndEnabled()) return;
  if (PhysicsWorld* physics = world().Find<PhysicsWorld>()) {
    physics->Disable(*this);
    physics->Enable(*this);
  }
}

void CharacterJoint::TakeRest() {
  const Transform& own = transform();
  Vector3 anchor = own.TransformPoint(_anchor);
  // Turns x onto the axis; the default axis (0, 1, 0) gives a quarter turn about z.
  Quaternion frame = own.Rotation() * Quaternion::FromToRotation(Vector3::Right(), _axis);
  Quaternion ownInverse = Quaternion::Inverse(own.Rotation());
  // Only the rotation is undone, not the scale, so the offset stays in world units.
  _ownRest = {ownInverse * (anchor - own.Position()), ownInverse * frame};
  _hadConnectedBody = _connectedBody.Get() != nullptr;
  if (Rigidbody* other = _connectedBody.Get()) {
    const Transform& t = other->transform();
    Quaternion inverse = Quaternion::Inverse(t.Rotation());
    _connectedRest = {inverse * (anchor - t.Position()), inverse * frame};
  } else {
    _connectedRest = {anchor, frame};
  }
  _hasRest = true;
}

void CharacterJoint::OnEnable() {
  // Enabling the joint again keeps the first rest, so the limits don't shift to the current pose.
  if (!_hasRest) TakeRest();
  if (PhysicsWorld* physics = world().Find<PhysicsWorld>()) physics->Enable(*this);
}

void CharacterJoint::OnDisable() {
  if (PhysicsWorld* physics = world().Find<PhysicsWorld>()) physics->Disable(*this);
}

void CharacterJoint::OnDestroy() {
  if (PhysicsWorld* physics = world().Find<PhysicsWorld>()) physics->Disable(*this);
}

}  // namespace lump
