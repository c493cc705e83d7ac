// Sound clips as the clip loader decodes them: the first byte picks WAVE or
// Ogg Vorbis, the rest is the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/asset_error.h"
#include "platform/audio/clip_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (data[0] & 1) {
      lump::ReadOgg(bytes, "fuzz.ogg");
    } else {
      lump::ReadWav(bytes, "fuzz.wav");
    }
  } catch (const lump::AssetError&) {
  }
  return 0;
}
