/*
 * Works out the corners from centre and half size whenever a test needs them; growing the box goes
 * through the corners and back.
 */
#pragma once
// Axis-aligned box given by its centre and half size.

#include "platform/core/vector.h"

namespace lump {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  // Corners 0 and 4 on an axis give centre 2 and extent 2. A min above max gives a negative
  // extent, and such a box contains no point.
  static Bounds FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  Vector3 Size() const { return extents * 2.0f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

  // Boundary points count as inside.
  bool Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Boxes that only touch count as intersecting; a gap on one axis is enough to part them.
  bool Intersects(const Bounds& o) const {
    Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  // The present box stays inside the result, so a box meant to fit a set of points has to start at
  // one of them, not at the origin.
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
  void Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(Min(), o.Min()), Vector3::Max(Max(), o.Max()));
  }
  // Clamps each axis on its own, so a point inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace lump
