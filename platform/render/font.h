#pragma once
// A TrueType font baked once into a glyph atlas by FreeType: printable
// ASCII and Latin-1 at 64 pixels per em. Text of any size scales the same
// glyphs; the atlas has mipmaps, so small text stays smooth. Glyph metrics
// are in ems, y up from the baseline.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/vector.h"
#include "platform/render/texture2d.h"

namespace lump {

struct Glyph {
  Vector2 min, max;      // the glyph's box from the pen position, in ems
  Vector2 uvMin, uvMax;  // where the box is in the atlas
  float advance = 0;     // how far the pen moves, in ems
};

class Font : public Asset {
 public:
  static constexpr int kBakedPixelsPerEm = 64;

  // Throws std::runtime_error naming `name` when `ttf` is not a font this
  // can read or its glyphs do not fit the largest atlas.
  static std::shared_ptr<Font> FromTtf(std::string ttf, const std::string& name);
  // Reads and bakes a .ttf file; throws std::runtime_error naming it.
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font() override;

  const std::string& Name() const { return _name; }
  // White texels whose alpha is the glyphs' coverage.
  const std::shared_ptr<Texture2D>& Atlas() const { return _atlas; }
  float Ascent() const { return _ascent; }    // above the baseline, in ems
  float Descent() const { return _descent; }  // below it, negative
  float LineHeight() const { return _lineHeight; }

  // The glyph of `codepoint`, or '?' for one the font was not baked with.
  const Glyph& Find(uint32_t codepoint) const;
  // Extra advance between two neighbours (negative pulls them together), in ems.
  float Kerning(uint32_t left, uint32_t right) const;

 private:
  struct Baked;
  Font();

  std::string _name;
  std::unique_ptr<Baked> _baked;
  std::shared_ptr<Texture2D> _atlas;
  float _ascent = 0, _descent = 0, _lineHeight = 0;
};

}  // namespace lump
