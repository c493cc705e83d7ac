/*
 * Computes a ramped plateau curve, decimal truncation and a sphere's surface area with plain float
 * arithmetic and no state.
 */
#include "foundation/math_utilities.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace lump::MathUtilities {

float TableCurve(float v, float a, float b, float c, float d) {
  const float rise = (Mathf::Clamp(v, a, b) - a) / (b - a);
  const float fall = (Mathf::Clamp(v, c, d) - c) / (d - c);
  // Clamping holds each ramp at its end value outside its own interval, so with b <= c at most one
  // factor differs from 0 or 1.
  return rise * (1 - fall);
}

float AdjustDecimalPoint(float num, int points) {
  const float p = static_cast<float>(std::pow(10.0, points));
  return std::floor(p * num) / p;
}

float GetSurfaceArea(float radius) {
  return (radius * 12.566371f) * radius;
}

}  // namespace lump::MathUtilities
