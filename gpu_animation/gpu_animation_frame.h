#pragma once
// One baked animation inside a GPU animation set: its clip's name and how
// many frames of it were baked.

#include <cstdint>
#include <string>

#include "platform/core/field.h"

namespace lump {

struct GPUAnimationFrame {
  GPUAnimationFrame() = default;
  GPUAnimationFrame(std::string animationName, int32_t frames)
      : AnimationName(std::move(animationName)), Frames(frames) {}

  void Reflect(FieldVisitor& v) {
    v("AnimationName", AnimationName);
    v("Frames", Frames);
  }

  std::string AnimationName;
  int32_t Frames = 0;
};

}  // namespace lump
