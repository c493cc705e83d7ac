// Baked vertex-animation textures (.hft) as the asset store reads them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/asset_error.h"
#include "platform/render/half_float_texture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    lump::ReadHalfFloatTextureFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                   "fuzz.hft");
  } catch (const lump::AssetError&) {
  }
  return 0;
}
