#pragma once
// Placeholder until the deterministic generator lands.
#include <cstdint>

#include "platform/core/vector.h"

namespace lump {
class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) : _s(seed) {}
  void SetSeed(uint64_t seed) { _s = seed; }
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }
  float Range(float a, float b) { return a + (b - a) * Value(); }
  int Range(int a, int b) {
    return b <= a ? a : a + static_cast<int>(Next() % static_cast<uint64_t>(b - a));
  }

 private:
  uint64_t Next() {
    _s = _s * 6364136223846793005ULL + 1442695040888963407ULL;
    return _s;
  }
  uint64_t _s;
};
}  // namespace lump
