#pragma once
// stb_truetype reads a font's tables in place without checking a single
// offset or count against the data, so a damaged or hostile font makes it
// read (and write) past its buffers. CheckTrueType walks every structure that
// stb_truetype will later read for this game (the table directory, head, hhea,
// maxp, hmtx, loca, every glyph outline, the cmap subtable it picks, kern and
// GPOS pair kerning) with bounds checks first; a font it accepts is safe to
// hand over.

#include <string>
#include <string_view>

namespace lump {

// Empty when stb_truetype may read `ttf`; otherwise what is wrong and where
// ("glyph 12: its points run past its outline data").
std::string CheckTrueType(std::string_view ttf);

}  // namespace lump
