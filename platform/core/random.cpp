#include "platform/core/random.h"

namespace lump {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// PCG stream 54 (increment = 54 * 2 + 1): with seed 42 the output matches the
// published PCG32 reference sequence, which the tests pin.
constexpr uint64_t kIncrement = 109;

}  // namespace

void Random::SetSeed(uint64_t seed) {
  // The reference seeding: one step from zero, add the seed, one more step, so
  // that nearby seeds start far apart.
  _state = 0;
  NextUInt();
  _state += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = _state;
  _state = old * kMultiplier + kIncrement;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::UnitFromBits(uint32_t bits) {
  constexpr uint64_t kSteps = 1u << 24;  // every k / 2^24 is exact in a float
  uint64_t k = (static_cast<uint64_t>(bits) * (kSteps + 1)) >> 32;
  return static_cast<float>(k) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
  float u = Value();
  // a * (1 - u) + b * u hits a and b exactly at u = 0 and u = 1 (1 - u is exact);
  // the clamp keeps rounding in between from stepping outside [a, b].
  float v = a * (1.0f - u) + b * u;
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return Mathf::Clamp(v, lo, hi);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Multiply-shift with rejection (Lemire): unbiased, rarely loops.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  auto low = static_cast<uint32_t>(m);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

// Rejection sampling needs no sin/cos/cbrt, whose last bits differ between the
// desktop and web maths libraries.
Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 p = InsideUnitSphere();
    // Points very near the centre would give a poorly defined direction.
    float sq = p.SqrMagnitude();
    if (sq > 1e-4f) return p / std::sqrt(sq);
  }
}

}  // namespace lump
