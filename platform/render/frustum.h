#pragma once
// The six planes of a view volume (a camera's or the sun's shadow map's),
// taken from its world-to-clip matrix, and the sphere test the render system
// culls with before it fills a single instance: cheap enough for ten
// thousand renderers a frame, and conservative (a sphere that only grazes a
// corner may pass; nothing inside is ever dropped).

#include "platform/core/matrix4x4.h"
#include "platform/core/vector.h"

namespace lump {

class Frustum {
 public:
  // `viewProjection` maps world points to OpenGL clip space (-w..w on each axis).
  static Frustum FromViewProjection(const Matrix4x4& viewProjection);

  // False only when the sphere lies wholly outside one of the planes.
  bool Intersects(Vector3 centre, float radius) const {
    for (const Plane& p : _planes)
      if (p.normal.x * centre.x + p.normal.y * centre.y + p.normal.z * centre.z + p.distance <
          -radius)
        return false;
    return true;
  }

 private:
  struct Plane {
    Vector3 normal;  // unit length, pointing inside
    float distance = 0;
  };
  Plane _planes[6];
};

}  // namespace lump
