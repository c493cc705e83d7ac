#pragma once
// Reads back what the current frame has drawn so far, before it is
// presented. Alpha is forced opaque, so a window without an alpha channel
// and an offscreen surface give the same image.

#include <string>

#include "platform/render/image.h"

namespace lump::gl {

// Top row first, as PNG files store it. Needs a current GL context.
Image ReadFramebuffer(int width, int height);
// Throws std::runtime_error naming `path` when the file cannot be written.
void SaveScreenshotPng(const std::string& path, int width, int height);

}  // namespace lump::gl
