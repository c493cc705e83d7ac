#pragma once
// For tests and benchmarks (their targets define LUMP_SOURCE_DIR): the
// shipped bold font, baked once per process.

#include <memory>

#include "platform/render/font.h"

namespace lump::testing {

inline constexpr const char* kBoldFontFile = LUMP_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";

inline const std::shared_ptr<Font>& BoldFont() {
  static const std::shared_ptr<Font> font = Font::Load(kBoldFontFile);
  return font;
}

}  // namespace lump::testing
