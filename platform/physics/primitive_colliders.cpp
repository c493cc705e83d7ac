/*
 * Turns each collider's local settings and its transform's lossy scale into a ColliderShape with
 * scaled sizes. Setters store the value as given and call ShapeChanged; negative and tiny values
 * are dealt with only in Shape, so the getters and Reflect still show what was set.
 */
#include "platform/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

namespace lump {

namespace {

// Shapes thinner than this would make Bullet divide by zero.
constexpr float kThinnest = 1e-4f;

}  // namespace

// ---- box -------------------------------------------------------------------------

void BoxCollider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  _size = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape(Vector3 lossyScale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // The centre keeps the scale's sign, so mirroring moves it to the other side, while sizes use
  // absolute values: size 2 under scale -3 gives a half extent of 3.
  s.center = Vector3::Scale(_center, lossyScale);
  s.halfExtents = Vector3::Max(Vector3::Abs(Vector3::Scale(_size, lossyScale)) * 0.5f,
                               Vector3::One() * kThinnest);
  return s;
}

void BoxCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v("center", _center);
  v("size", _size);
}

// ---- sphere ----------------------------------------------------------------------

void SphereCollider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape(Vector3 lossyScale) const {
  Vector3 scale = Vector3::Abs(lossyScale);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = Vector3::Scale(_center, lossyScale);
  // A sphere cannot stretch, so radius 0.5 under scale (1, -4, 2) becomes 2.
  s.radius = std::max(std::abs(_radius) * std::max({scale.x, scale.y, scale.z}), kThinnest);
  return s;
}

void SphereCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v("center", _center);
  v("radius", _radius);
}

// ---- capsule ---------------------------------------------------------------------

void CapsuleCollider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  _direction = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape(Vector3 lossyScale) const {
  Vector3 scale = Vector3::Abs(lossyScale);
  // Keeps an out-of-range direction from indexing outside the three axes.
  int axis = std::clamp(static_cast<int>(_direction), 0, 2);
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = axis;
  s.center = Vector3::Scale(_center, lossyScale);
  s.radius = std::max(std::abs(_radius) * across, kThinnest);
  // Half the straight part, without the caps: height 1.8 and radius 0.3 give 0.6. A height below
  // twice the radius gives 0.
  s.halfHeight = std::max(std::abs(_height) * scale[axis] * 0.5f - s.radius, 0.0f);
  return s;
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v("center", _center);
  v("radius", _radius);
  v("height", _height);
  v("direction", _direction);
}

}  // namespace lump
