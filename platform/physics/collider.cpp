/*
 * Computes world bounds for collider shapes and tells the PhysicsWorld when a collider is enabled,
 * changed or destroyed. Changes go through Physics(), which gives null until a proxy exists, so
 * setting up a collider before its first enabling just stores values.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace lump {

namespace {}  // namespace

lump::Bounds ColliderShape::WorldBounds(Vector3 position, Quaternion rotation) const {
  // The absolute axes give each side's reach along the world axes: half extents (1, 2, 3) turned
  // 90 degrees about y become (3, 2, 1).
  Vector3 axes[3] = {Vector3::Abs(rotation * Vector3::Right()),
                     Vector3::Abs(rotation * Vector3::Up()),
                     Vector3::Abs(rotation * Vector3::Forward())};
  Vector3 extents;
  switch (kind) {
    case Kind::Box:
      extents = axes[0] * halfExtents.x + axes[1] * halfExtents.y + axes[2] * halfExtents.z;
      break;
    case Kind::Sphere:
      extents = Vector3::One() * radius;
      break;
    case Kind::Capsule:
      // The straight part reaches along its axis, the round ends equally everywhere: upright with
      // halfHeight 0.6 and radius 0.3 this gives (0.3, 0.9, 0.3).
      extents = axes[axis] * halfHeight + Vector3::One() * radius;
      break;
  }
  return {position + rotation * center, extents};
}

PhysicsWorld* Collider::Physics() const {
  return _proxy ? world().Find<PhysicsWorld>() : nullptr;
}

void Collider::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  EnabledChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  if (PhysicsWorld* p = Physics()) p->TriggerChanged(*this);
}

lump::Bounds Collider::Bounds() const {
  if (!IsActiveAndEnabled()) return {};
  const Transform& t = transform();
  return Shape(t.LossyScale()).WorldBounds(t.Position(), t.Rotation());
}

Rigidbody* Collider::AttachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* p = Physics()) p->ShapeChanged(*this);
}

void Collider::Reflect(FieldVisitor& v) {
  v("enabled", _enabled);
  v("isTrigger", _isTrigger);
}

void Collider::OnEnable() {
  // Asks the world directly, since Physics() is null before the first enabling, which makes the
  // proxy.
  if (PhysicsWorld* p = world().Find<PhysicsWorld>()) p->Enable(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* p = Physics()) p->Disable(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* p = Physics()) p->Destroyed(*this);
}

}  // namespace lump
