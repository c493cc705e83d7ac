/*
 * Collects rectangles and glyphs as quads of four vertices and draws them in the order added, one
 * draw call for each run that shares a texture. Begin must come first, since it sets the device
 * that Flush uses, and End must come last, or the final run is not drawn. Fills have a null
 * texture, so switching between fills and text starts a new run.
 */
#include "platform/sdk/sdk_painter.h"

#include "platform/render/font.h"
#include "platform/render/render_device.h"

namespace lump {

void SdkPainter::Begin(RenderDevice& device, const Font* font) {
  _device = &device;
  _font = font;
  _texture = nullptr;
  _vertices.clear();
}

void SdkPainter::Fill(const Rect& rect, Color color) {
  Add(nullptr, rect.min, rect.max, {0, 0}, {1, 1}, color);
}

void SdkPainter::Text(std::string_view text, Vector2 anchorPoint, float fontSize, TextAnchor anchor,
                      Color color) {
  if (!_font) return;
  LayoutText(*_font, text, fontSize, anchor, _glyphs);
  for (const GlyphQuad& g : _glyphs)
    Add(_font->Atlas().get(), anchorPoint + g.min, anchorPoint + g.max, g.uvMin, g.uvMax, color);
}

void SdkPainter::Add(const Texture2D* texture, Vector2 min, Vector2 max, Vector2 uvMin,
                     Vector2 uvMax, Color color) {
  // Must come before the assignment: the waiting quads belong to the old texture and would
  // otherwise be drawn with the new one.
  if (texture != _texture) Flush();
  _texture = texture;
  _vertices.push_back({{min.x, min.y, 0}, uvMin, color});
  _vertices.push_back({{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color});
  _vertices.push_back({{max.x, max.y, 0}, uvMax, color});
  _vertices.push_back({{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color});
}

void SdkPainter::Flush() {
  if (_vertices.empty()) return;
  _device->DrawQuads({_texture, _vertices, QuadSpace::Screen});
  _vertices.clear();
}

}  // namespace lump
