#pragma once
// A 2D texture on the CPU side. Colour textures come from PNG files; float
// textures (RGBA16F, RGBA32F) carry baked data that vertex shaders read
// texel by texel with texelFetch. A backend uploads a copy and uploads again
// whenever Version() changes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/render/resource_id.h"

namespace lump {

enum class TextureFormat { RGBA8, RGBA16F, RGBA32F };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Asset {
 public:
  // Larger images are refused before they are decoded.
  static constexpr int kMaxTextureSide = 8192;
  // Opaque white RGBA8 texels.
  Texture2D(int width, int height);

  // Throws std::runtime_error naming the file and the decoder's reason.
  static Texture2D LoadPng(const std::string& path);
  // `name` only labels errors.
  static Texture2D DecodePng(std::span<const uint8_t> bytes, std::string_view name);
  // `rgba` holds width * height * 4 floats, row 0 first. Float textures use
  // point filtering and clamping: ES 3.0 cannot filter RGBA32F.
  static Texture2D FromFloats(int width, int height, TextureFormat format, std::vector<float> rgba);

  int Width() const { return _width; }
  int Height() const { return _height; }
  TextureFormat Format() const { return _format; }
  bool IsFloat() const { return _format != TextureFormat::RGBA8; }
  // Rows bottom first, as UV (0, 0) is the bottom-left corner.
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  const std::vector<float>& Floats() const { return _floats; }

  void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

  FilterMode Filter() const { return _filter; }
  void SetFilter(FilterMode f) { _filter = f, ++_version; }
  TextureWrapMode Wrap() const { return _wrap; }
  void SetWrap(TextureWrapMode w) { _wrap = w, ++_version; }

  uint64_t Id() const { return _id.Value(); }
  uint64_t Version() const { return _version; }

 private:
  Texture2D() = default;

  RenderResourceId _id;
  uint64_t _version = 1;
  int _width = 0, _height = 0;
  TextureFormat _format = TextureFormat::RGBA8;
  FilterMode _filter = FilterMode::Bilinear;
  TextureWrapMode _wrap = TextureWrapMode::Repeat;
  std::vector<uint8_t> _pixels;
  std::vector<float> _floats;
};

}  // namespace lump
