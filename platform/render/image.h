#pragma once
// RGBA8 pixels in memory, top row first (the order PNG files use): what a
// screenshot reads back and what reference images are compared as.

#include <cstdint>
#include <string>
#include <vector>

namespace lump {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

// Both throw std::runtime_error naming the file.
void WritePng(const Image& image, const std::string& path);
Image ReadPng(const std::string& path);

// The largest per-channel difference and the share of pixels whose channels
// differ by more than `tolerance`; images of different sizes differ fully.
struct ImageDifference {
  int maxChannelDelta = 0;
  double fractionOverTolerance = 0;
};
ImageDifference CompareImages(const Image& a, const Image& b, int tolerance);

}  // namespace lump
