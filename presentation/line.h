#pragma once

#include "platform/core/field.h"
#include "platform/core/vector.h"

namespace lump {

// The two ends of a segment, for editor data.
struct Line {
  Vector3 p0;
  Vector3 p1;
  void Reflect(FieldVisitor& v) {
    v("p0", p0);
    v("p1", p1);
  }
};

}  // namespace lump
