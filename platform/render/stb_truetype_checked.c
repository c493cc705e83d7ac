// The sanitizer build compiles stb_truetype from the same Debian source as
// libstb.so, but with the sanitizers and libFuzzer's coverage, so that its
// own reads and writes are checked and the font harness sees inside it.
// The executable's definitions take the place of libstb.so's. Like
// libstb.so's, it packs glyphs with stb_rect_pack (left to libstb.so: it
// sees only glyph box sizes, never the file), not its own fallback packer,
// so the atlases come out the same as in the normal build.
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
