#pragma once
// Number helpers, in single precision.

namespace lump::MathUtilities {

// A plateau: rises linearly from 0 at a to 1 at b, falls linearly from 1 at c to 0 at d.
// Needs a < b <= c < d.
float TableCurve(float v, float a, float b, float c, float d);

// `num` truncated toward negative infinity to `points` decimals.
float AdjustDecimalPoint(float num, int points);

// 4 pi r squared.
float GetSurfaceArea(float radius);

}  // namespace lump::MathUtilities
