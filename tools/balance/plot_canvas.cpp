/*
 * A small software rasteriser that draws boxes, lines and text into an RGBA image, with y growing
 * downwards. Each shape works out what share of a pixel it covers and hands that to Blend, which
 * does the clipping and colour mixing for all of them. Text takes its coverage from the alpha of
 * the font atlas and returns the pen position where it stopped.
 */
#include "tools/balance/plot_canvas.h"

#include <algorithm>
#include <cmath>

namespace lump::balance {

namespace {

uint8_t Channel(float value) {
  // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128. The clamp keeps the
  // result within a byte.
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float length2 = dx * dx + dy * dy;
  float t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  // Clamping to the ends makes this a segment and not an endless line: for (0,0)-(10,0) and the
  // point (13,4), t drops from 1.3 to 1 and the distance is 5. A segment of zero length is treated
  // as a point.
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

PlotCanvas::PlotCanvas(int width, int height, Color background, const Font& font) : _font(font) {
  _image.width = width;
  _image.height = height;
  // The cast comes first so that the product is computed in size_t and not in int.
  _image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < _image.rgba.size(); i += 4) {
    _image.rgba[i] = Channel(background.r);
    _image.rgba[i + 1] = Channel(background.g);
    _image.rgba[i + 2] = Channel(background.b);
    _image.rgba[i + 3] = 255;
  }
}

void PlotCanvas::Blend(int x, int y, Color color, float coverage) {
  // Shapes may reach past the picture; their outside pixels are dropped here, which also keeps the
  // index below in range.
  if (x < 0 || y < 0 || x >= _image.width || y >= _image.height || coverage <= 0) return;
  const float a = std::min(coverage, 1.0f) * color.a;
  uint8_t* p = &_image.rgba[(static_cast<size_t>(y) * _image.width + x) * 4];
  const float target[3] = {color.r, color.g, color.b};
  // Only the three colour channels are mixed, so the alpha of 255 set by the constructor stays.
  // White at half coverage over black gives 128.
  for (int c = 0; c < 3; ++c) p[c] = Channel(p[c] / 255.0f * (1 - a) + target[c] * a);
}

void PlotCanvas::FillBox(float x0, float y0, float x1, float y1, Color color) {
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
      // The overlap of the pixel with the box along x: a box from 1.25 to 3 covers 0.75 of pixel 1
      // and all of pixel 2. Multiplied by the overlap along y, it gives the covered area.
      const float cx = std::clamp(std::min(x + 1.0f, x1) - std::max<float>(x, x0), 0.0f, 1.0f);
      const float cy = std::clamp(std::min(y + 1.0f, y1) - std::max<float>(y, y0), 0.0f, 1.0f);
      Blend(x, y, color, cx * cy);
    }
}

// Coverage from the distance to the segment, smoothed over one pixel.
void PlotCanvas::Line(float x0, float y0, float x1, float y1, float width, Color color) {
  const float half = width * 0.5f;
  // The extra pixel on each side leaves room for the soft edge and the round ends.
  const int left = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
  const int right = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
  const int top = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
  const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // Measured from the pixel's centre, hence the 0.5. With a width of 2, a centre 1 away from
      // the segment gets coverage 0.5, and one 1.5 away gets none.
      const float d = SegmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
      Blend(x, y, color, std::clamp(half + 0.5f - d, 0.0f, 1.0f));
    }
}

// The mean alpha of the atlas texels under a pixel's footprint (v up, rows bottom first).
float PlotCanvas::AtlasCoverage(float u0, float v0, float u1, float v1) const {
  const Texture2D& atlas = *_font.Atlas();
  const int w = atlas.Width(), h = atlas.Height();
  const int x0 = std::clamp(static_cast<int>(std::floor(u0 * w)), 0, w - 1);
  // At least one texel is always taken, so a footprint smaller than a texel still has a value and
  // the division below never meets zero.
  const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * w)), x0 + 1, w);
  // Text passes the larger v first, because v grows upwards while pixel rows grow downwards; min
  // and max accept either order.
  const int y0 = std::clamp(static_cast<int>(std::floor(std::min(v0, v1) * h)), 0, h - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(v0, v1) * h)), y0 + 1, h);
  int sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += atlas.Pixels()[(static_cast<size_t>(y) * w + x) * 4 + 3];
  return sum / (255.0f * (x1 - x0) * (y1 - y0));
}

float PlotCanvas::Text(const std::string& text, float x, float baseline, float size, Color color) {
  float pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each byte is looked up as a character code of its own, so a multi-byte UTF-8 character would
    // be taken as several glyphs.
    const auto code = static_cast<unsigned char>(text[i]);
    const Glyph& g = _font.Find(code);
    // Glyph bounds and advance are in units of the font size, with y up from the baseline;
    // subtracting from the baseline turns them into rows.
    const float left = pen + g.min.x * size, right = pen + g.max.x * size;
    const float top = baseline - g.max.y * size, bottom = baseline - g.min.y * size;
    for (int py = static_cast<int>(std::floor(top)); py < static_cast<int>(std::ceil(bottom)); ++py)
      for (int px = static_cast<int>(std::floor(left)); px < static_cast<int>(std::ceil(right));
           ++px) {
        const auto u = [&](float sx) {
          return g.uvMin.x + (sx - left) / (right - left) * (g.uvMax.x - g.uvMin.x);
        };
        const auto v = [&](float sy) {
          // The glyph's top edge maps to uvMax.y and its bottom edge to uvMin.y.
          return g.uvMax.y - (sy - top) / (bottom - top) * (g.uvMax.y - g.uvMin.y);
        };
        Blend(px, py, color, AtlasCoverage(u(px), v(py), u(px + 1.0f), v(py + 1.0f)));
      }
    pen += g.advance * size;
    // Kerning applies between two neighbours, so the last character adds none.
    if (i + 1 < text.size())
      pen += _font.Kerning(code, static_cast<unsigned char>(text[i + 1])) * size;
  }
  return pen;
}

float PlotCanvas::TextWidth(const std::string& text, float size) const {
  float width = 0;
  // Sums the advances alone, while Text also adds kerning, so the two can differ slightly for the
  // same string.
  for (unsigned char c : text) width += _font.Find(c).advance * size;
  return width;
}

}  // namespace lump::balance
