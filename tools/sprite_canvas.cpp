/*
 * Turns shapes, held as closures that return a signed distance, into RGBA bytes. The shape
 * builders capture their arguments by value, so a combined shape owns copies of its parts and can
 * outlive them. Both fills go through Paint, which takes one color per row, counts the samples at
 * distance zero or below and blends over the pixels left by earlier fills, so the order of the
 * fills decides what lies on top.
 */
#include "tools/sprite_canvas.h"

#include <algorithm>
#include <cmath>

namespace lump::sprites {

namespace {

constexpr int kSamples = 4;
constexpr float kPi = 3.14159265358979f;

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Distance from p to the segment a-b.
float SegmentDistance(Point p, Point a, Point b) {
  const float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  // h is where the nearest point lies along the segment, 0 at a and 1 at b; a and b must differ,
  // as their squared distance is the divisor.
  const float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
  return Length(px - bx * h, py - by * h);
}

float Cross(Point a, Point b, Point p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

Shape Circle(Point c, float r) {
  return [=](Point p) { return Length(p.x - c.x, p.y - c.y) - r; };
}

Shape RoundedBox(Point min, Point max, float r) {
  const float cx = (min.x + max.x) / 2, cy = (min.y + max.y) / 2;
  // The core shrinks by r so that the rounded edge still meets min and max: a 100 wide box with r
  // 10 has hx 40, and 40 + 10 is half its width.
  const float hx = (max.x - min.x) / 2 - r, hy = (max.y - min.y) / 2 - r;
  return [=](Point p) {
    const float qx = std::abs(p.x - cx) - hx, qy = std::abs(p.y - cy) - hy;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Shape Triangle(Point a, Point b, Point c) {
  return [=](Point p) {
    const float d =
        std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    const float s0 = Cross(a, b, p), s1 = Cross(b, c, p), s2 = Cross(c, a, p);
    // The three signs agree only inside; which sign it is depends on the winding, so both are
    // accepted.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
  };
}

Shape RingArc(Point c, float radius, float thickness, float from, float to) {
  // From -40 to 230 degrees gives a middle of 95 and a half of 135, kept in radians.
  const float mid = (from + to) / 2 * kPi / 180, half = (to - from) / 2 * kPi / 180;
  const Point endA{c.x + radius * std::cos(mid - half), c.y + radius * std::sin(mid - half)};
  const Point endB{c.x + radius * std::cos(mid + half), c.y + radius * std::sin(mid + half)};
  return [=](Point p) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    // The angle away from the arc's middle, folded into [0, pi].
    const float away = std::abs(std::remainder(std::atan2(dy, dx) - mid, 2 * kPi));
    if (away <= half) return std::abs(Length(dx, dy) - radius) - thickness / 2;
    // Past the ends: round caps.
    return std::min(Length(p.x - endA.x, p.y - endA.y), Length(p.x - endB.x, p.y - endB.y)) -
           thickness / 2;
  };
}

Shape Union(Shape a, Shape b) {
  return [=](Point p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape cut) {
  // Negating the cut swaps its inside and outside, so max is negative only within a and beyond the
  // cut.
  return [=](Point p) { return std::max(a(p), -cut(p)); };
}

Shape Grow(Shape shape, float amount) {
  return [=](Point p) { return shape(p) - amount; };
}

SpriteCanvas::SpriteCanvas(int width, int height)
    : _image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)} {}

void SpriteCanvas::Fill(const Shape& shape, Color color) {
  Paint(shape, [color](float) { return color; });
}

void SpriteCanvas::FillVertical(const Shape& shape, float y0, Color top, float y1, Color bottom) {
  Paint(shape, [=](float y) {
    // The clamp holds the end colors above y0 and below y1, which must differ.
    const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
    return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                 top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
  });
}

// Coverage from the samples inside the shape, then "over" onto the pixel
// with straight (not premultiplied) alpha.
void SpriteCanvas::Paint(const Shape& shape, const std::function<Color(float y)>& colorAt) {
  for (int y = 0; y < _image.height; ++y) {
    const Color color = colorAt(y + 0.5f);
    for (int x = 0; x < _image.width; ++x) {
      int inside = 0;
      // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes.
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          inside += shape({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples}) <= 0;
      if (inside == 0) continue;
      // With 8 of 16 samples inside, a color of alpha 0.5 lays down 0.25.
      const float a = color.a * inside / (kSamples * kSamples);
      uint8_t* px = &_image.rgba[(static_cast<size_t>(y) * _image.width + x) * 4];
      const float da = px[3] / 255.0f;
      const float outA = a + da * (1 - a);
      const auto blend = [&](float src, uint8_t dst) {
        // Dividing by outA keeps edge colors from darkening: white at a 0.5 over an empty pixel
        // stays 1, with only the alpha halved.
        return outA > 0 ? (src * a + dst / 255.0f * da * (1 - a)) / outA : 0.0f;
      };
      px[0] = ToByte(blend(color.r, px[0]));
      px[1] = ToByte(blend(color.g, px[1]));
      px[2] = ToByte(blend(color.b, px[2]));
      px[3] = ToByte(outA);
    }
  }
}

}  // namespace lump::sprites
