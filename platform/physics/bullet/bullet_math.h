#pragma once
// Conversions between the engine's value types and Bullet's.

#include <LinearMath/btTransform.h>

#include "platform/core/quaternion.h"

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

}  // namespace lump::bullet
