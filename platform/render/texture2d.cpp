#include "platform/render/texture2d.h"

#include "platform/render/png_check.h"

#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace lump {

Texture2D::Texture2D(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4, 255) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) +
                                "x" + std::to_string(height));
}

Texture2D Texture2D::LoadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open texture file '" + path + "'");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return DecodePng(bytes, path);
}

Texture2D Texture2D::DecodePng(std::span<const uint8_t> bytes, std::string_view name) {
  // Only PNG files whose chunks all lie within the file reach stb_image. Its
  // other decoders are never needed for textures, and some misread forged
  // files: a 16-bit PNM overruns the decoder's own buffer.
  if (const std::string problem = CheckPng(bytes); !problem.empty())
    throw std::runtime_error("cannot decode texture '" + std::string(name) + "': " + problem);
  int w = 0, h = 0, channels = 0;
  // The header is read first, so a forged size cannot make the decoder ask for gigabytes.
  if (bytes.size() > static_cast<size_t>(INT32_MAX) ||
      !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels))
    throw std::runtime_error("cannot decode texture '" + std::string(name) + "': not an image");
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  // Texture2D cannot hold an image without pixels; this does not rest on stb_image refusing one.
  if (w <= 0 || h <= 0)
    throw std::runtime_error("cannot decode texture '" + std::string(name) + "': " + size +
                             " has no pixels");
  if (w > kMaxTextureSide || h > kMaxTextureSide)
    throw std::runtime_error("cannot decode texture '" + std::string(name) + "': " + size +
                             " is larger than " + std::to_string(kMaxTextureSide) +
                             " pixels a side");
  const std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4),
      stbi_image_free);
  if (!data)
    throw std::runtime_error("cannot decode texture '" + std::string(name) +
                             "': " + stbi_failure_reason());
  Texture2D t(w, h);
  // The file stores the top row first; flip so row 0 is the bottom.
  size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(&t._pixels[static_cast<size_t>(y) * row],
                data.get() + static_cast<size_t>(h - 1 - y) * row, row);
  return t;
}

Texture2D Texture2D::FromFloats(int width, int height, TextureFormat format,
                                std::vector<float> rgba) {
  if (format == TextureFormat::RGBA8)
    throw std::invalid_argument("FromFloats needs a float format (RGBA16F or RGBA32F)");
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("float texture " + std::to_string(width) + "x" +
                                std::to_string(height) + " needs " +
                                std::to_string(static_cast<size_t>(width) * height * 4) +
                                " floats, got " + std::to_string(rgba.size()));
  Texture2D t;
  t._width = width;
  t._height = height;
  t._format = format;
  t._filter = FilterMode::Point;
  t._wrap = TextureWrapMode::Clamp;
  t._floats = std::move(rgba);
  return t;
}

void Texture2D::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (IsFloat() || x < 0 || y < 0 || x >= _width || y >= _height)
    throw std::out_of_range("SetPixel outside the texture or on a float texture");
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  ++_version;
}

}  // namespace lump
