/*
 * Bakes a TrueType font into one texture atlas with FreeType and answers glyph and kerning queries
 * from the result. FromTtf renders the characters of kRanges, tries the atlas sizes in turn until
 * Place fits all glyphs, then stores each glyph's box in ems and its texture coordinates. The face
 * stays open in Baked afterwards, because Kerning still reads from it. Failures while baking throw
 * with the font's name.
 */
#include "platform/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace lump {
namespace {

// Printable ASCII and the printable half of Latin-1.
constexpr uint32_t kRanges[][2] = {{32, 127}, {160, 256}};
// Glyphs are stored by code point, so this must reach the end of the last range above, or FromTtf
// would write past the tables in Baked.
constexpr int kCodepoints = 256;
// Room between glyphs so that the smaller mipmaps do not blend neighbours.
constexpr int kPadding = 4;
// Smallest first, since the first size that fits is taken. The message at the end of FromTtf names
// the last one.
constexpr int kAtlasSizes[][2] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 2048}};

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
  throw std::runtime_error("font '" + name + "': " + why);
}

// FreeType's own texts for its error codes, from its error list.
std::string FreeTypeError(FT_Error error) {
#undef FTERRORS_H_
// FT_ERRORS_H expands to one FT_ERRORDEF per error, which these macros turn into the cases of a
// switch. The #undef above lets the header expand here even if it was included before.
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  // Reached only by a code that the list does not have.
  return "FreeType error " + std::to_string(error);
}

// One glyph's coverage as FreeType rendered it, rows top first.
struct Rendered {
  uint32_t codepoint = 0;
  int width = 0, rows = 0;
  int left = 0, top = 0;  // the bitmap's corner from the pen, pixels, y up
  float advance = 0;      // pixels
  std::vector<unsigned char> coverage;
};

// Places glyphs in rows left to right; x, y are each glyph's top-left texel.
struct Placement {
  int x = 0, y = 0;
};

// Fills rows in the order given, each as high as its tallest glyph. In a 512 wide atlas a glyph 30
// wide at x = 480 would need 480 + 30 + 4 = 514, so it opens a new row at x = 4; after a row 40
// high, y grows by 44. On false, `placed` holds only the glyphs placed so far.
bool Place(const std::vector<Rendered>& glyphs, int width, int height,
           std::vector<Placement>& placed) {
  placed.clear();
  int x = kPadding, y = kPadding, rowHeight = 0;
  for (const Rendered& g : glyphs) {
    if (x + g.width + kPadding > width) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    if (g.width + 2 * kPadding > width || y + g.rows + kPadding > height) return false;
    placed.push_back({x, y});
    x += g.width + kPadding;
    rowHeight = std::max(rowHeight, g.rows);
  }
  return true;
}

// Coverage rows run top first; texture rows bottom first.
std::shared_ptr<Texture2D> MakeAtlas(const std::vector<Rendered>& glyphs,
                                     const std::vector<Placement>& placed, int width, int height) {
  std::vector<unsigned char> coverage(static_cast<size_t>(width) * height, 0);
  for (size_t i = 0; i < glyphs.size(); ++i)
    for (int row = 0; row < glyphs[i].rows; ++row)
      std::copy_n(
          glyphs[i].coverage.begin() + static_cast<ptrdiff_t>(row) * glyphs[i].width,
          glyphs[i].width,
          coverage.begin() + static_cast<ptrdiff_t>(placed[i].y + row) * width + placed[i].x);
  auto atlas = std::make_shared<Texture2D>(width, height);
  // Texels between glyphs are white too and only alpha varies, so filtering at a glyph's edge
  // blends in no dark colour.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      atlas->SetPixel(x, height - 1 - y, 255, 255, 255,
                      coverage[static_cast<size_t>(y) * width + x]);
  atlas->SetWrap(TextureWrapMode::Clamp);
  return atlas;
}

// Boxes are in ems from the pen, y up. Texture v also runs up, so the rows are flipped: with p.y =
// 4, 40 rows and height 512, v goes from 1 - 44/512 = 0.914 to 1 - 4/512 = 0.992.
Glyph ToGlyph(const Rendered& r, const Placement& p, int width, int height) {
  const float perPixel = 1.0f / Font::kBakedPixelsPerEm;
  Glyph g;
  g.min = {r.left * perPixel, (r.top - r.rows) * perPixel};
  g.max = {(r.left + r.width) * perPixel, r.top * perPixel};
  g.uvMin = {static_cast<float>(p.x) / width, 1.0f - static_cast<float>(p.y + r.rows) / height};
  g.uvMax = {static_cast<float>(p.x + r.width) / width, 1.0f - static_cast<float>(p.y) / height};
  g.advance = r.advance * perPixel;
  return g;
}

}  // namespace

struct Font::Baked {
  std::string ttf;  // FreeType reads the file's bytes in place
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  float emScale = 0;  // font units to ems
  Glyph glyphs[kCodepoints];
  bool present[kCodepoints] = {};

  // The face goes before its library, and both before `ttf`, as members are destroyed after this
  // body. The null checks matter when FromTtf throws halfway.
  ~Baked() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // Renders one character unhinted, so that every size scales the same outline.
  Rendered Render(uint32_t codepoint, const std::string& name) const {
    if (const FT_Error error = FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_NO_HINTING))
      Fail(name, "character " + std::to_string(codepoint) + ": " + FreeTypeError(error));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank such as the space has no rows, so its pixel mode does not matter.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0)
      Fail(name, "character " + std::to_string(codepoint) + " has no grey coverage");
    // linearHoriAdvance is 16.16 fixed point: 1966080 / 65536 gives 30 pixels.
    Rendered r{codepoint,
               static_cast<int>(bitmap.width),
               static_cast<int>(bitmap.rows),
               slot->bitmap_left,
               slot->bitmap_top,
               static_cast<float>(slot->linearHoriAdvance) / 65536.0f,
               {}};
    r.coverage.resize(static_cast<size_t>(r.width) * r.rows);
    // FreeType may pad its rows, so the source steps by pitch and the copy by width; MakeAtlas
    // relies on the packed rows.
    for (int row = 0; row < r.rows; ++row)
      std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, r.width,
                  r.coverage.begin() + static_cast<ptrdiff_t>(row) * r.width);
    return r;
  }
};

Font::Font() : _baked(std::make_unique<Baked>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromTtf(std::string ttf, const std::string& name) {
  std::shared_ptr<Font> font(new Font());
  font->_name = name;
  Baked& b = *font->_baked;
  // Must come before the face is opened: FreeType keeps a pointer to these bytes, so they may not
  // move or change while the face lives.
  b.ttf = std::move(ttf);
  if (const FT_Error error = FT_Init_FreeType(&b.library)) Fail(name, FreeTypeError(error));
  if (const FT_Error error =
          FT_New_Memory_Face(b.library, reinterpret_cast<const FT_Byte*>(b.ttf.data()),
                             static_cast<FT_Long>(b.ttf.size()), 0, &b.face))
    Fail(name, "not a TrueType font (" + FreeTypeError(error) + ")");
  // Also keeps the division for emScale below from dividing by zero.
  if (!FT_IS_SCALABLE(b.face) || b.face->units_per_EM == 0) Fail(name, "not an outline font");
  if (const FT_Error error = FT_Set_Pixel_Sizes(b.face, 0, kBakedPixelsPerEm))
    Fail(name, FreeTypeError(error));
  // With 2048 units per em, an ascender of 1536 becomes 0.75 em.
  b.emScale = 1.0f / b.face->units_per_EM;
  font->_ascent = b.face->ascender * b.emScale;
  font->_descent = b.face->descender * b.emScale;
  font->_lineHeight = b.face->height * b.emScale;

  std::vector<Rendered> rendered;
  for (const auto& range : kRanges)
    for (uint32_t c = range[0]; c < range[1]; ++c) rendered.push_back(b.Render(c, name));
  std::vector<Placement> placed;
  for (const auto& size : kAtlasSizes) {
    if (!Place(rendered, size[0], size[1], placed)) continue;
    font->_atlas = MakeAtlas(rendered, placed, size[0], size[1]);
    // `rendered` and `placed` run in parallel, as Place adds one entry per glyph in the same
    // order.
    for (size_t i = 0; i < rendered.size(); ++i) {
      b.glyphs[rendered[i].codepoint] = ToGlyph(rendered[i], placed[i], size[0], size[1]);
      b.present[rendered[i].codepoint] = true;
    }
    return font;
  }
  Fail(name, "its glyphs do not fit a 2048x2048 atlas");
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font file '" + path + "'");
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromTtf(std::move(bytes), path);
}

const Glyph& Font::Find(uint32_t codepoint) const {
  if (codepoint < kCodepoints && _baked->present[codepoint]) return _baked->glyphs[codepoint];
  // '?' lies in kRanges, so a finished font has it and any code point gets a glyph.
  return _baked->glyphs[static_cast<unsigned char>('?')];
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  // Only the baked characters have glyphs here; others draw as '?'.
  if (left >= kCodepoints || right >= kCodepoints || !_baked->present[left] ||
      !_baked->present[right])
    return 0;
  FT_Face face = _baked->face;
  FT_Vector delta{0, 0};
  // Unscaled kerning comes in font units, free of the baked pixel size: -150 at 2048 units per em
  // is about -0.073 em. A nonzero return is an error and counts as no kerning.
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                     FT_KERNING_UNSCALED, &delta))
    return 0;
  return static_cast<float>(delta.x) * _baked->emScale;
}

}  // namespace lump
