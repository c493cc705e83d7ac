#pragma once
// Conversions between the engine's value types and Bullet's.

#include <LinearMath/btTransform.h>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace lump::bullet {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(Vector3 position, Quaternion rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
// A transform's world pose; Bullet frames carry no scale.
inline btTransform TransformPose(const Transform& t) {
  return Pose(t.Position(), t.Rotation());
}
// The frame of a collider's shape: its transform turned, moved by the centre.
inline btTransform ShapePose(const Transform& t, const ColliderShape& shape) {
  Quaternion rotation = t.Rotation();
  return Pose(t.Position() + rotation * shape.center, rotation);
}

}  // namespace lump::bullet
