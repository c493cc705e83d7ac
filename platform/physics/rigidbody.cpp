/*
 * Settings live in the component's own fields, and PhysicsWorld hears of them only when a value
 * really changes and a proxy exists. The pose is not kept here but read from and written to the
 * transform. A velocity lives in the Bullet body while there is a proxy and in a field otherwise,
 * so _proxy decides where each read and write goes.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/world.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/proxies.h"
#include "platform/physics/physics_world.h"

namespace lump {

namespace {

// Frozen axes of a velocity are zeroed, as the simulation would.
Vector3 Free(Vector3 v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
             RigidbodyConstraints z) {
  // With X and Z frozen the mask is 2 | 8 = 10, so (3, 4, 5) becomes (0, 4, 0).
  return {HasConstraint(c, x) ? 0 : v.x, HasConstraint(c, y) ? 0 : v.y,
          HasConstraint(c, z) ? 0 : v.z};
}

template <class T>
bool Change(T& field, T value) {
  // The comparison is exact: setting the same value again costs no notification, but a NaN equals
  // nothing, itself included, and counts as a change every time.
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

PhysicsWorld* Rigidbody::Physics() const {
  return _proxy ? world().Find<PhysicsWorld>() : nullptr;
}

void Rigidbody::SettingsChanged() {
  if (PhysicsWorld* p = Physics()) p->SettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  if (Change(_mass, mass)) SettingsChanged();
}
void Rigidbody::SetDrag(float drag) {
  if (Change(_drag, drag)) SettingsChanged();
}
void Rigidbody::SetAngularDrag(float angularDrag) {
  if (Change(_angularDrag, angularDrag)) SettingsChanged();
}
void Rigidbody::SetUseGravity(bool useGravity) {
  if (Change(_useGravity, useGravity)) SettingsChanged();
}
void Rigidbody::SetIsKinematic(bool isKinematic) {
  if (Change(_isKinematic, isKinematic)) SettingsChanged();
}
void Rigidbody::SetIsCrowd(bool isCrowd) {
  if (Change(_isCrowd, isCrowd)) SettingsChanged();
}

void Rigidbody::SetIsEffect(bool isEffect) {
  if (Change(_isEffect, isEffect)) SettingsChanged();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (Change(_constraints, constraints)) SettingsChanged();
}

Vector3 Rigidbody::Position() const {
  return transform().Position();
}
void Rigidbody::SetPosition(Vector3 position) {
  transform().SetPosition(position);
}
Quaternion Rigidbody::Rotation() const {
  return transform().Rotation();
}
void Rigidbody::SetRotation(Quaternion rotation) {
  transform().SetRotation(rotation);
}

Vector3 Rigidbody::Velocity() const {
  return _proxy ? bullet::FromBt(_proxy->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  using C = RigidbodyConstraints;
  // Masked before the branch, so a velocity kept in the field obeys the freeze just like one given
  // to Bullet.
  velocity =
      Free(velocity, _constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
  if (!_proxy) {
    _velocity = velocity;
    return;
  }
  _proxy->body->setLinearVelocity(bullet::ToBt(velocity));
  // Bullet does not integrate a sleeping body, so without this the new velocity would have no
  // effect until something else woke it. Zero leaves a resting body asleep.
  if (velocity != Vector3::Zero()) _proxy->body->activate();
}

Vector3 Rigidbody::AngularVelocity() const {
  return _proxy ? bullet::FromBt(_proxy->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  using C = RigidbodyConstraints;
  angularVelocity = Free(angularVelocity, _constraints, C::FreezeRotationX, C::FreezeRotationY,
                         C::FreezeRotationZ);
  if (!_proxy) {
    _angularVelocity = angularVelocity;
    return;
  }
  _proxy->body->setAngularVelocity(bullet::ToBt(angularVelocity));
  if (angularVelocity != Vector3::Zero()) _proxy->body->activate();
}

bool Rigidbody::IsSleeping() const {
  return _proxy && _proxy->inWorld && _proxy->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  // Passing true makes Bullet activate even kinematic bodies, which it would otherwise skip, hence
  // the explicit test.
  if (_proxy && _proxy->inWorld && !_proxy->kinematic) _proxy->body->activate(true);
}

void Rigidbody::Reflect(FieldVisitor& v) {
  v("mass", _mass);
  v("drag", _drag);
  v("angularDrag", _angularDrag);
  v("useGravity", _useGravity);
  v("isKinematic", _isKinematic);
  v("isCrowd", _isCrowd);
  v("isEffect", _isEffect);
  v("constraints", _constraints);
}

void Rigidbody::OnEnable() {
  // Looks the world up directly: Physics() returns null while there is no proxy, as at the first
  // enabling.
  if (PhysicsWorld* p = world().Find<PhysicsWorld>()) p->Enable(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* p = Physics()) p->Disable(*this);
}

void Rigidbody::OnDestroy() {
  if (PhysicsWorld* p = Physics()) p->Destroyed(*this);
}

}  // namespace lump
