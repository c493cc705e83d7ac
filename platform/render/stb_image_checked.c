// The sanitizer build compiles stb_image from the same Debian source as
// libstb.so, but with the sanitizers and libFuzzer's coverage, so that its
// own reads and writes are checked and the texture harness sees inside it.
// The executable's definitions take the place of libstb.so's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
