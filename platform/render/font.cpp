#include "platform/render/font.h"

#include "platform/render/truetype_check.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace lump {
namespace {

// Printable ASCII and the printable half of Latin-1.
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
constexpr int kCodepoints = 256;
// Room between glyphs so that the smaller mipmaps do not blend neighbours.
constexpr int kPadding = 4;
constexpr int kAtlasSizes[][2] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 2048}};

}  // namespace

struct Font::Baked {
  std::string ttf;  // stb_truetype reads the file's bytes in place
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to ems
  Glyph glyphs[kCodepoints];
  bool present[kCodepoints] = {};
};

Font::Font() : _baked(std::make_unique<Baked>()) {}
Font::~Font() = default;

namespace {

// Packs both ranges into a width x height coverage bitmap; false when they do not fit.
bool Pack(const std::string& ttf, int width, int height, std::vector<unsigned char>& coverage,
          stbtt_packedchar (&ascii)[kAsciiCount], stbtt_packedchar (&latin)[kLatinCount]) {
  coverage.assign(static_cast<size_t>(width) * height, 0);
  stbtt_pack_context context;
  if (!stbtt_PackBegin(&context, coverage.data(), width, height, 0, kPadding, nullptr))
    return false;
  stbtt_pack_range ranges[2] = {};
  ranges[0] = {STBTT_POINT_SIZE(static_cast<float>(Font::kBakedPixelsPerEm)),
               kAsciiFirst,
               nullptr,
               kAsciiCount,
               ascii,
               0,
               0};
  ranges[1] = {STBTT_POINT_SIZE(static_cast<float>(Font::kBakedPixelsPerEm)),
               kLatinFirst,
               nullptr,
               kLatinCount,
               latin,
               0,
               0};
  auto data = reinterpret_cast<const unsigned char*>(ttf.data());
  int ok = stbtt_PackFontRanges(&context, data, 0, ranges, 2);
  stbtt_PackEnd(&context);
  return ok == 1;
}

// Coverage rows run top first; texture rows bottom first.
std::shared_ptr<Texture2D> MakeAtlas(const std::vector<unsigned char>& coverage, int width,
                                     int height) {
  auto atlas = std::make_shared<Texture2D>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      atlas->SetPixel(x, height - 1 - y, 255, 255, 255,
                      coverage[static_cast<size_t>(y) * width + x]);
  atlas->SetWrap(TextureWrapMode::Clamp);
  return atlas;
}

Glyph ToGlyph(const stbtt_packedchar& c, int width, int height) {
  const float perPixel = 1.0f / Font::kBakedPixelsPerEm;
  Glyph g;
  // Packed boxes have y down from the baseline; glyphs have y up.
  g.min = {c.xoff * perPixel, -c.yoff2 * perPixel};
  g.max = {c.xoff2 * perPixel, -c.yoff * perPixel};
  g.uvMin = {static_cast<float>(c.x0) / width, 1.0f - static_cast<float>(c.y1) / height};
  g.uvMax = {static_cast<float>(c.x1) / width, 1.0f - static_cast<float>(c.y0) / height};
  g.advance = c.xadvance * perPixel;
  return g;
}

}  // namespace

std::shared_ptr<Font> Font::FromTtf(std::string ttf, const std::string& name) {
  std::shared_ptr<Font> font(new Font());
  font->_name = name;
  Baked& b = *font->_baked;
  b.ttf = std::move(ttf);
  // stb_truetype trusts every offset in the file: check them all first.
  if (const std::string problem = CheckTrueType(b.ttf); !problem.empty())
    throw std::runtime_error("font '" + name + "': " + problem);
  auto data = reinterpret_cast<const unsigned char*>(b.ttf.data());
  if (!stbtt_InitFont(&b.info, data, 0))
    throw std::runtime_error("font '" + name + "': not a TrueType font");
  b.emScale = stbtt_ScaleForMappingEmToPixels(&b.info, 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&b.info, &ascent, &descent, &lineGap);
  font->_ascent = ascent * b.emScale;
  font->_descent = descent * b.emScale;
  font->_lineHeight = (ascent - descent + lineGap) * b.emScale;

  stbtt_packedchar ascii[kAsciiCount], latin[kLatinCount];
  std::vector<unsigned char> coverage;
  for (const auto& size : kAtlasSizes) {
    if (!Pack(b.ttf, size[0], size[1], coverage, ascii, latin)) continue;
    font->_atlas = MakeAtlas(coverage, size[0], size[1]);
    for (int i = 0; i < kAsciiCount; ++i) {
      b.glyphs[kAsciiFirst + i] = ToGlyph(ascii[i], size[0], size[1]);
      b.present[kAsciiFirst + i] = true;
    }
    for (int i = 0; i < kLatinCount; ++i) {
      b.glyphs[kLatinFirst + i] = ToGlyph(latin[i], size[0], size[1]);
      b.present[kLatinFirst + i] = true;
    }
    return font;
  }
  throw std::runtime_error("font '" + name + "': its glyphs do not fit a 2048x2048 atlas");
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font file '" + path + "'");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromTtf(std::move(bytes), path);
}

const Glyph& Font::Find(uint32_t codepoint) const {
  if (codepoint < kCodepoints && _baked->present[codepoint]) return _baked->glyphs[codepoint];
  return _baked->glyphs[static_cast<unsigned char>('?')];
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  // Only the baked characters were checked in the character map; others draw as '?'.
  if (left >= kCodepoints || right >= kCodepoints || !_baked->present[left] ||
      !_baked->present[right])
    return 0;
  return stbtt_GetCodepointKernAdvance(&_baked->info, static_cast<int>(left),
                                       static_cast<int>(right)) *
         _baked->emScale;
}

}  // namespace lump
