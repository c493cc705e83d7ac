#pragma once
// Componentwise operations on 3D vectors, in single precision and in the
// order written.

#include <span>

#include "platform/core/random.h"
#include "platform/core/vector.h"

namespace lump::Vector3Utilities {

inline Vector3 Fill(float v) {
  return {v, v, v};
}
inline Vector3 Add(Vector3 a, Vector3 b) {
  return a + b;
}
inline Vector3 Add(Vector3 v, float f) {
  return {v.x + f, v.y + f, v.z + f};
}
inline Vector3 AddY(Vector3 v, float addY1) {
  return {v.x, v.y + addY1, v.z};
}
inline Vector3 AddY(Vector3 v, float addY1, float addY2) {
  return {v.x, (v.y + addY1) + addY2, v.z};
}
inline Vector3 ReplaceY(Vector3 v, float y) {
  return {v.x, y, v.z};
}
// `v` laid on the ground plane at unit length; zero when it points straight up or down.
inline Vector3 FlatNormalized(Vector3 v) {
  return Vector3{v.x, 0, v.z}.Normalized();
}
inline Vector3 Multiply(Vector3 a, Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vector3 Multiply(Vector3 a, Vector3 b, Vector3 c) {
  return Multiply(Multiply(a, b), c);
}
// A zero component of `b` gives an infinite (or NaN) component, as float division does.
inline Vector3 Divide(Vector3 a, Vector3 b) {
  return {a.x / b.x, a.y / b.y, a.z / b.z};
}

// Each component uniform in its [min, max], both ends included; drawn x, y, z in turn.
Vector3 RandomRange(Vector3 min, Vector3 max, Random& random);
Vector3 RandomRange(float min, float max, Random& random);

Vector3 Clamp(Vector3 v, Vector3 min, Vector3 max);
inline Vector3 Clamp01(Vector3 v) {
  return Clamp(v, Vector3::Zero(), Vector3::One());
}

// The componentwise sum in order, divided by the count; zero for no vectors.
Vector3 Average(std::span<const Vector3> vectors);

float MaxElement(Vector3 v);
float MinElement(Vector3 v);

}  // namespace lump::Vector3Utilities
