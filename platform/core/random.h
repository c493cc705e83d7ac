#pragma once
// Seedable random numbers that give the same sequence for a seed on every
// build (desktop and web). The standard library's distributions differ between
// implementations, so bits are mapped to values here, with integer arithmetic
// and correctly rounded float operations only.

#include <cstdint>

#include "platform/core/vector.h"

namespace lump {

class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { SetSeed(seed); }

  void SetSeed(uint64_t seed);

  // Next raw 32 bits (PCG32, XSH-RR output).
  uint32_t NextUInt();

  // Uniform in [a, b], both ends reachable; a > b is allowed.
  float Range(float a, float b);
  // Uniform integer in [a, b); a when b <= a.
  int Range(int a, int b);
  // Uniform in [0, 1], both ends reachable.
  float Value() { return UnitFromBits(NextUInt()); }

  // Uniform in the unit ball / disc, and uniform on the unit sphere.
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  Vector3 OnUnitSphere();

  // Maps 32 random bits to k / 2^24 with k in [0, 2^24]: 0 gives 0 and all
  // ones gives exactly 1.
  static float UnitFromBits(uint32_t bits);

 private:
  uint64_t _state = 0;
};

}  // namespace lump
