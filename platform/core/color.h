/*
 * Blends and scales colours one component at a time; the products are not clamped, so a factor
 * above 1 can take a component out of range.
 */
#pragma once
// Linear RGBA colour with components in [0, 1].

#include "platform/core/mathf.h"

namespace lump {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  static Color Lerp(Color a, Color b, float t) {
    // Keeps the result between the two colours: t = 1.5 gives b, not a colour beyond it.
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // Alpha is scaled too: White() * 0.5 is a half-transparent grey, not an opaque one.
  friend constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
  }
  friend constexpr Color operator*(Color c, Color d) {
    return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
  }
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace lump
