// Textures as the asset store decodes them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/render/texture2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Rejecting bad input with a runtime_error is a normal outcome; an exception of another type
  // escapes and ends the run.
  try {
    lump::Texture2D::DecodePng(std::span<const std::uint8_t>(data, size), "fuzz.png");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
