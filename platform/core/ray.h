#pragma once
// A half-line: physics casts it, cameras make it from screen points.

#include "platform/core/vector.h"

namespace lump {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lump
