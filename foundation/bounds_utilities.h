#pragma once
// Axis-aligned boxes.

#include <span>

#include "platform/core/bounds.h"

namespace lump::BoundsUtilities {

// The smallest box holding both.
Bounds MergeBounds(const Bounds& bounds1, const Bounds& bounds2);
// The first box with each following one merged in, in order; an empty box for none.
Bounds MergeBounds(std::span<const Bounds> boxes);
// Same centre, size scaled componentwise.
Bounds Scale(const Bounds& b, Vector3 scale);

}  // namespace lump::BoundsUtilities
