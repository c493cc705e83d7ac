// The sanitizer build compiles stb_vorbis from the same Debian source as
// libstb.so, but with the sanitizers and libFuzzer's coverage, so that its
// own reads and writes are checked and the clip harness sees inside it.
// The executable's definitions take the place of libstb.so's.
#define STB_VORBIS_IMPLEMENTATION
#include <stb_vorbis.h>
