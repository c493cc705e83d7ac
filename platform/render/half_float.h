#pragma once
// IEEE 754 half precision (binary16), the storage of RGBA16F textures.
// FloatToHalf rounds to nearest, ties to even; overflow becomes infinity
// and NaN stays NaN, so a round trip through a half is exact for every
// value a half can hold.

#include <cstdint>

namespace lump {

uint16_t FloatToHalf(float value);
float HalfToFloat(uint16_t half);
// The float a half would give back: what an RGBA16F texel keeps of `value`.
inline float RoundToHalf(float value) {
  return HalfToFloat(FloatToHalf(value));
}

}  // namespace lump
