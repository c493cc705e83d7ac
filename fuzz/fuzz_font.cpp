// Fonts: read by FreeType, every baked character rendered into the atlas,
// then kerned.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/render/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto font =
        lump::Font::FromTtf(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ttf");
    for (std::uint32_t c = 0; c < 256; ++c) font->Kerning(c, 'A' + c % 26);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
