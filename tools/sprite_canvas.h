#pragma once
// A small painter for the game's flat UI sprites: shapes given as signed
// distance functions (negative inside), filled with 4 x 4 samples per pixel
// for smooth edges and laid over what is there. Pure arithmetic on the
// input, so the same shapes always give the same bytes.

#include <functional>

#include "platform/core/color.h"
#include "platform/render/image.h"

namespace lump::sprites {

// A point in pixels from the image's top-left corner.
struct Point {
  float x, y;
};

using Shape = std::function<float(Point)>;

Shape Circle(Point centre, float radius);
// An axis-aligned box from `min` to `max` with corners rounded by `radius`.
Shape RoundedBox(Point min, Point max, float radius);
// A triangle (any winding).
Shape Triangle(Point a, Point b, Point c);
// A ring of the given thickness, only where the angle (degrees, 0 = right,
// growing clockwise on screen) lies in [from, to].
Shape RingArc(Point centre, float radius, float thickness, float from, float to);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);
// The shape grown by `amount` pixels (an outline when painted below it).
Shape Grow(Shape shape, float amount);

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);

  void Fill(const Shape& shape, Color color);
  // `top` at the shape's top row `y0`, `bottom` at `y1`, blended linearly between.
  void FillVertical(const Shape& shape, float y0, Color top, float y1, Color bottom);

  const Image& Pixels() const { return _image; }

 private:
  void Paint(const Shape& shape, const std::function<Color(float y)>& colorAt);

  Image _image;
};

}  // namespace lump::sprites
