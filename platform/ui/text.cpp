/*
 * Draws a label by moving its cached glyph quads from the alignment's anchor point to screen
 * pixels, all in one tint.
 */
#include "platform/ui/text.h"

namespace lump {

void Text::Fill(const RectFrame& frame, float opacity, UiQuadSink& sink) {
  const std::vector<GlyphQuad>& glyphs = _layout.Get(_font.get(), _text, _fontSize, _alignment);
  // Past here _font is dereferenced, so a missing font has to yield no glyphs.
  if (glyphs.empty()) return;
  Vector2 anchor = frame.rect.PointAt(AnchorFraction(_alignment));
  const Texture2D* atlas = _font->Atlas().get();
  Color color = TintedColor(opacity);
  for (const GlyphQuad& g : glyphs)
    sink.AddQuad(atlas, frame.ToScreen(anchor + g.min), frame.ToScreen(anchor + g.max),
                 {g.uvMin, g.uvMax}, color);
}

}  // namespace lump
