#pragma once
// Flat geometry the autoplay bot judges the stage with.

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/bounds.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"

namespace lump::autoplay {

// `v` on the ground, of unit length (zero when it has none).
inline Vector3 Flat(Vector3 v) {
  v.y = 0;
  const float length = v.Magnitude();
  return length > 1e-5f ? v * (1 / length) : Vector3::Zero();
}

inline bool IsUnder(const Transform& t, const Transform& ancestor) {
  for (const Transform* p = &t; p; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

// Does the ray from `p` along the flat unit `d` meet `box` (in x and z) within `length`?
inline bool RayMeetsBox(Vector3 p, Vector3 d, float length, const Bounds& box) {
  float enter = 0, leave = length;
  const float origin[2] = {p.x, p.z}, dir[2] = {d.x, d.z};
  const float lo[2] = {box.Min().x, box.Min().z}, hi[2] = {box.Max().x, box.Max().z};
  for (int i = 0; i < 2; ++i) {
    if (std::abs(dir[i]) < 1e-6f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - origin[i]) / dir[i], t1 = (hi[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave;
}

inline Bounds Grown(Bounds b, float by) {
  b.extents = b.extents + Vector3{by, 0, by};
  return b;
}

}  // namespace lump::autoplay
