#pragma once
// Draws the local SDKs' screens (banner, interstitial, debugger) as screen
// quads: plain rectangles and lines of text, runs that share a texture in
// one draw call. Positions are pixels from the bottom-left corner.

#include <string_view>
#include <vector>

#include "platform/render/quad_batch.h"
#include "platform/render/text_layout.h"
#include "platform/ui/ui_rect.h"

namespace lump {

class Font;
class RenderDevice;

class SdkPainter {
 public:
  void Begin(RenderDevice& device, const Font* font);
  void Fill(const Rect& rect, Color color);
  // Without a font the text is left out.
  void Text(std::string_view text, Vector2 anchorPoint, float fontSize, TextAnchor anchor,
            Color color);
  void End() { Flush(); }

 private:
  void Add(const Texture2D* texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
           Color color);
  void Flush();

  RenderDevice* _device = nullptr;
  const Font* _font = nullptr;
  const Texture2D* _texture = nullptr;
  std::vector<QuadVertex> _vertices;
  std::vector<GlyphQuad> _glyphs;
};

}  // namespace lump
