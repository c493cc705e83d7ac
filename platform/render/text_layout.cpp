/*
 * Turns UTF-8 text into glyph quads, line by line. The same walk runs twice over each line: first
 * for its width, then to place glyphs from the left edge which that width gives. Everything is in
 * ems until fontSize scales the finished quads and block. The cache keeps the last result beside
 * its inputs and returns it while they are equal.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

#include "platform/render/font.h"

namespace lump {
namespace {

constexpr uint32_t kInvalid = '?';

// Decodes the code point at `i` and moves past it.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the
  // comparisons.
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return kInvalid;
  // The mask keeps the lead's payload bits. For 0xC3 it is 0x3F >> 1 = 0x1F, leaving 3; a
  // following 0xA9 then gives (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that does not fit is left unread, so it is decoded next in its own right.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kInvalid;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

// Calls fn(glyph, pen) for each character of one line; returns the line's width.
template <class Fn>
float ForEachGlyph(const Font& font, std::string_view line, Fn&& fn) {
  float pen = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < line.size();) {
    uint32_t cp = NextCodepoint(line, i);
    if (cp < ' ') continue;  // control characters take no room
    // Zero means no glyph yet. Skipped control characters leave `previous` alone, so the glyphs on
    // either side still kern.
    if (previous) pen += font.Kerning(previous, cp);
    const Glyph& g = font.Find(cp);
    fn(g, pen);
    pen += g.advance;
    previous = cp;
  }
  return pen;
}

}  // namespace

Vector2 AnchorFraction(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  // The enum runs row by row from the top: LowerCenter is 7, so 7 % 3 = 1 gives x 0.5 and 7 / 3 =
  // 2 gives y 0.
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

TextBlock LayoutText(const Font& font, std::string_view utf8, float fontSize, TextAnchor anchor,
                     std::vector<GlyphQuad>& out) {
  out.clear();
  int lines = 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
  float height = font.Ascent() - font.Descent() + (lines - 1) * font.LineHeight();
  Vector2 fraction = AnchorFraction(anchor);
  float top = (1 - fraction.y) * height;
  float widest = 0;
  float baseline = top - font.Ascent();
  // The `<=` lets empty text and the empty line after a final '\n' have their turn, matching the
  // count above. The last line ends at size(), which puts start one past it and stops the loop.
  for (size_t start = 0; start <= utf8.size(); baseline -= font.LineHeight()) {
    size_t end = std::min(utf8.find('\n', start), utf8.size());
    std::string_view line = utf8.substr(start, end - start);
    float width = ForEachGlyph(font, line, [](const Glyph&, float) {});
    widest = std::max(widest, width);
    float left = -fraction.x * width;
    ForEachGlyph(font, line, [&](const Glyph& g, float pen) {
      if (g.max.x <= g.min.x || g.max.y <= g.min.y) return;  // blanks draw nothing
      Vector2 origin{left + pen, baseline};
      out.push_back({(origin + g.min) * fontSize, (origin + g.max) * fontSize, g.uvMin, g.uvMax});
    });
    start = end + 1;
  }
  Vector2 blockMin{-fraction.x * widest, top - height}, blockMax{(1 - fraction.x) * widest, top};
  return {blockMin * fontSize, blockMax * fontSize};
}

const std::vector<GlyphQuad>& CachedTextLayout::Get(const Font* font, const std::string& text,
                                                    float fontSize, TextAnchor anchor) {
  // Without a font the id is 0, so losing the font also counts as a change.
  uint64_t atlasId = font ? font->Atlas()->Id() : 0;
  if (atlasId == _atlasId && fontSize == _fontSize && anchor == _anchor && text == _text)
    return _glyphs;
  _atlasId = atlasId;
  _fontSize = fontSize;
  _anchor = anchor;
  _text = text;
  if (font) {
    _block = LayoutText(*font, text, fontSize, anchor, _glyphs);
  } else {
    _glyphs.clear();
    _block = {};
  }
  return _glyphs;
}

}  // namespace lump
