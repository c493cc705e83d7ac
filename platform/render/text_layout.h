#pragma once
// Lays text out in glyph quads for the UI's Text and the 3D TextMesh. Lines
// break at '\n' only. The block of lines is placed so that its anchor point
// (the corner, edge middle or centre the alignment names) is at (0, 0);
// each line is aligned on its own within the block. Units are whatever
// `fontSize` is given in (one em = fontSize), y up.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field.h"
#include "platform/core/vector.h"

namespace lump {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

inline const EnumInfo::Name kTextAnchorNames[] = {
    {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
    {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
    {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8},
};
template <>
struct EnumNames<TextAnchor> {
  static constexpr auto& names = kTextAnchorNames;
};

// Where the anchor sits in a box: x 0 left to 1 right, y 0 bottom to 1 top.
Vector2 AnchorFraction(TextAnchor anchor);

struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;
};

struct TextBlock {
  Vector2 min, max;  // the block of lines (ascent to descent), around the anchor
};

// Replaces `out` with the visible glyphs of `utf8`; bytes that are not
// UTF-8 show as '?', like characters the font lacks.
TextBlock LayoutText(const Font& font, std::string_view utf8, float fontSize, TextAnchor anchor,
                     std::vector<GlyphQuad>& out);

// The glyphs of one text element, laid out again only when the text, font,
// size or alignment changed since the last call. Inputs are compared rather
// than flagged, so fields set by the loader or copied by Instantiate count.
class CachedTextLayout {
 public:
  // Empty without a font.
  const std::vector<GlyphQuad>& Get(const Font* font, const std::string& text, float fontSize,
                                    TextAnchor anchor);
  const TextBlock& Block() const { return _block; }

 private:
  std::vector<GlyphQuad> _glyphs;
  TextBlock _block;
  std::string _text;
  uint64_t _atlasId = 0;  // stands for the font: ids are never reused
  float _fontSize = 0;
  TextAnchor _anchor = TextAnchor::MiddleCenter;
};

}  // namespace lump
