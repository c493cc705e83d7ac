/*
 * Projects points onto lines with dot products, guarding the divisions against lines of no length.
 */
#include "foundation/vector_utilities.h"

#include "platform/core/mathf.h"

namespace lump::VectorUtilities {

Vector3 GetNearestPointOnLine(Vector3 p, Vector3 beginPoint, Vector3 endPoint) {
  const Vector3 line = endPoint - beginPoint;
  const float length = line.Magnitude();
  const Vector3 dir = length > 1e-5f ? line / length : Vector3::Zero();
  const float d = Vector3::Dot(p - beginPoint, dir);
  return beginPoint + dir * d;
}

float InverseLerp(Vector3 a, Vector3 b, Vector3 t) {
  const Vector3 ab = b - a;
  const float lengthSquared = Vector3::Dot(ab, ab);
  if (lengthSquared == 0) return 0;
  // On one axis, with a = 0, b = 4 and t = 1, this is 4 * 1 / 16 = 0.25.
  return Mathf::Clamp01(Vector3::Dot(ab, t - a) / lengthSquared);
}

}  // namespace lump::VectorUtilities
