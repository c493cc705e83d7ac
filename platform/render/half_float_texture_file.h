#pragma once
// The binary format of baked half-float textures (.hft), written by the
// animation baker and read by the asset loader. Little-endian:
//
//   "LHFT"  u32 version (1)  u32 width  u32 height
//   u16 texels[width * height * 4]     RGBA halves, row 0 first
//
// Width and height lie in 1..kMaxSize (what every GL ES 3.0 device can
// sample); the file holds exactly the texels its size says. Loaded as an
// RGBA16F texture with point filtering and clamping.

#include <string>
#include <string_view>

#include "platform/render/texture2d.h"

namespace lump {

inline constexpr int kHalfFloatTextureMaxSize = 2048;

// `texture` must be a float texture; its values are rounded to halves.
std::string WriteHalfFloatTextureFile(const Texture2D& texture);
// Throws AssetError naming `file` when the bytes are not a well-formed texture.
Texture2D ReadHalfFloatTextureFile(std::string_view bytes, std::string_view file);

}  // namespace lump
