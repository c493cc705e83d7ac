#include "platform/render/frustum.h"

#include <cmath>

namespace lump {

// A clip-space point is inside when -w <= x, y, z <= w: each inequality is a
// plane, row 3 plus or minus row 0, 1 or 2 of the matrix.
Frustum Frustum::FromViewProjection(const Matrix4x4& m) {
  Frustum f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = 0; sign < 2; ++sign) {
      float s = sign == 0 ? 1.0f : -1.0f;
      Vector3 n{m(3, 0) + s * m(axis, 0), m(3, 1) + s * m(axis, 1), m(3, 2) + s * m(axis, 2)};
      float d = m(3, 3) + s * m(axis, 3);
      float length = n.Magnitude();
      if (length > 0) n = n * (1 / length), d /= length;
      f._planes[axis * 2 + sign] = {n, d};
    }
  }
  return f;
}

}  // namespace lump
