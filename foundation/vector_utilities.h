#pragma once
// Points and lines.

#include "platform/core/vector.h"

namespace lump::VectorUtilities {

// The foot of the perpendicular from `p` onto the infinite line through the two points;
// `beginPoint` when they (nearly) coincide.
Vector3 GetNearestPointOnLine(Vector3 p, Vector3 beginPoint, Vector3 endPoint);

// Where `t` projects along a to b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(Vector3 a, Vector3 b, Vector3 t);

}  // namespace lump::VectorUtilities
