/*
 * Copies the framebuffer through a temporary buffer into an image, which can then be written as a
 * PNG.
 */
#include "platform/render/gl/screenshot.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace lump::gl {

Image ReadFramebuffer(int width, int height) {
  size_t row = static_cast<size_t>(width) * 4;
  Image image{width, height, std::vector<uint8_t>(row * height)};
  std::vector<uint8_t> bottomUp(image.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL returns the bottom row first, so for a height of 200 image row 0 is copied from buffer row
  // 199.
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &image.rgba[y * row]);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void SaveScreenshotPng(const std::string& path, int width, int height) {
  WritePng(ReadFramebuffer(width, height), path);
}

}  // namespace lump::gl
