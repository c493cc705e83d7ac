#pragma once
// A plain raster painter for charts: filled boxes, lines a few pixels wide
// and text set in the game's font. Integer and single-precision arithmetic on
// the input alone, so the same chart always gives the same bytes.

#include <string>

#include "platform/core/color.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

namespace lump::balance {

class PlotCanvas {
 public:
  PlotCanvas(int width, int height, Color background, const Font& font);

  void FillBox(float x0, float y0, float x1, float y1, Color color);
  void Line(float x0, float y0, float x1, float y1, float width, Color color);
  // `x`, `baseline` in pixels from the top-left; `size` is the em in pixels.
  // Returns the pen's end.
  float Text(const std::string& text, float x, float baseline, float size, Color color);
  float TextWidth(const std::string& text, float size) const;

  const Image& Pixels() const { return _image; }

 private:
  void Blend(int x, int y, Color color, float coverage);
  float AtlasCoverage(float u0, float v0, float u1, float v1) const;

  Image _image;
  const Font& _font;
};

}  // namespace lump::balance
