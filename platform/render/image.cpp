/*
 * Saves, loads and compares RGBA8 images. Writing encodes the whole PNG in memory before the file
 * is touched, so an encoding failure leaves the path alone.
 */
#include "platform/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core/file_write.h"

namespace lump {

void WritePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    throw std::runtime_error("cannot write '" + path + "': the image is empty or malformed");
  std::string png;
  // The encoder may hand over its output in several pieces, so each is appended. The lambda
  // captures nothing, as it must convert to a C function pointer; the string arrives through
  // `out`.
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4))
    throw std::runtime_error("cannot write PNG file '" + path + "': the image cannot be encoded");
  if (const std::string problem = WriteWholeFile(path, png); !problem.empty())
    throw std::runtime_error("cannot write PNG file '" + path + "': " + problem);
}

Image ReadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder expand any file to RGBA; `channels` receives the file's own
  // count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) throw std::runtime_error("cannot read PNG '" + path + "': " + stbi_failure_reason());
  Image image{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(data);
  return image;
}

ImageDifference CompareImages(const Image& a, const Image& b, int tolerance) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size())
    return {255, 1.0};
  ImageDifference d;
  size_t over = 0, pixels = a.rgba.size() / 4;
  for (size_t p = 0; p < pixels; ++p) {
    // A pixel is judged by its worst channel and counted once: deltas 1, 3, 3, 0 with tolerance 2
    // give worst 3 and add one to `over`. A delta equal to the tolerance passes.
    int worst = 0;
    for (int c = 0; c < 4; ++c)
      worst = std::max(worst, std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c])));
    d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
    if (worst > tolerance) ++over;
  }
  d.fractionOverTolerance = pixels ? static_cast<double>(over) / pixels : 0.0;
  return d;
}

}  // namespace lump
