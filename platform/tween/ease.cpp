/*
 * Turns linear progress into eased progress, one formula per curve. Evaluate clamps its input,
 * answers both ends itself and then picks the formula. In-out curves other than InOutSine hand an
 * in-curve to InOut, and the power curves share Power. Nothing is stored, so a result depends on
 * the arguments alone.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace lump {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * Mathf::PI / 4.5f;

// Four parabolas of the same steepness, each shifted to its own stretch of t. For t = 0.5 the
// second applies: 0.5 - 1.5 / 2.75 is about -0.04545, and 7.5625 times its square plus 0.75 is
// 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// In-out from an in-curve: the in-curve on the first half, mirrored on the second.
template <class In>
float InOut(float t, In in) {
  // With a quad in-curve, t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875. The halves meet at 0.5 because
  // an in-curve reaches 1 at 1.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// The power families (quad, cubic, quart, quint) sit three apart in Ease.
int Exponent(Ease ease, Ease quadOfFamily) {
  // Depends on the order of the enumerators: InQuint is 13 and InQuad 4, so the exponent is 2 + 9
  // / 3 = 5.
  return 2 + (static_cast<int>(ease) - static_cast<int>(quadOfFamily)) / 3;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  using std::cos, std::sin, std::sqrt, std::pow;
  t = Mathf::Clamp01(t);
  // The ends are exact whatever rounding the formulas do.
  if (t == 0 || t == 1) return t;
  const float halfPi = Mathf::PI / 2;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - cos(t * halfPi);
    case Ease::OutSine:
      return sin(t * halfPi);
    case Ease::InOutSine:
      return -(cos(Mathf::PI * t) - 1) / 2;
    case Ease::InQuad:
    case Ease::InCubic:
    case Ease::InQuart:
    case Ease::InQuint:
      return Power(t, Exponent(ease, Ease::InQuad));
    case Ease::OutQuad:
    case Ease::OutCubic:
    case Ease::OutQuart:
    case Ease::OutQuint:
      return 1 - Power(1 - t, Exponent(ease, Ease::OutQuad));
    case Ease::InOutQuad:
    case Ease::InOutCubic:
    case Ease::InOutQuart:
    case Ease::InOutQuint: {
      int n = Exponent(ease, Ease::InOutQuad);
      return InOut(t, [n](float x) { return Power(x, n); });
    }
    case Ease::InExpo:
      // Tends to 2^-10 rather than 0 as t nears 0, so the exact start comes from the early return
      // above.
      return pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return pow(2.0f, 10 * x - 10); });
    case Ease::InCirc:
      return 1 - sqrt(1 - t * t);
    case Ease::OutCirc:
      return sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return InOut(t, [](float x) { return 1 - sqrt(1 - x * x); });
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * Power(t - 1, 3) + kBack * Power(t - 1, 2);
    case Ease::InOutBack:
      return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
    case Ease::InElastic:
      return -pow(2.0f, 10 * t - 10) * sin((t * 10 - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    case Ease::InOutElastic:
      return InOut(t, [](float x) {
        return -pow(2.0f, 10 * x - 10) * sin((10 * x - 11.125f) * kElasticInOutPeriod);
      });
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  // Reached only by a value that is no enumerator, which then behaves as linear.
  return t;
}

}  // namespace lump
