/*
 * Holds the random, clamping, averaging and extreme-component operations, each worked out axis by
 * axis.
 */
#include "foundation/vector3_utilities.h"

namespace lump::Vector3Utilities {

Vector3 RandomRange(Vector3 min, Vector3 max, Random& random) {
  Vector3 v;
  // Separate statements fix the draw order, so the same generator state gives the same vector.
  v.x = random.Range(min.x, max.x);
  v.y = random.Range(min.y, max.y);
  v.z = random.Range(min.z, max.z);
  return v;
}

Vector3 RandomRange(float min, float max, Random& random) {
  return RandomRange(Fill(min), Fill(max), random);
}

Vector3 Clamp(Vector3 v, Vector3 min, Vector3 max) {
  Vector3 out;
  // The lower bound is tested first and wins if the bounds cross. A NaN component fails both
  // comparisons and passes through.
  for (int i = 0; i < 3; ++i) out[i] = v[i] < min[i] ? min[i] : (v[i] > max[i] ? max[i] : v[i]);
  return out;
}

Vector3 Average(std::span<const Vector3> vectors) {
  if (vectors.empty()) return Vector3::Zero();
  Vector3 sum = Vector3::Zero();
  for (const Vector3& v : vectors) sum = sum + v;
  return sum / static_cast<float>(vectors.size());
}

float MaxElement(Vector3 v) {
  float m = v.x;
  if (v.y > m) m = v.y;
  if (v.z > m) m = v.z;
  return m;
}

float MinElement(Vector3 v) {
  float m = v.x;
  if (v.y < m) m = v.y;
  if (v.z < m) m = v.z;
  return m;
}

}  // namespace lump::Vector3Utilities
