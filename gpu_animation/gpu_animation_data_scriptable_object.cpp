/*
 * Checks a baked set in a fixed order, rate, texture size, vertex count, then frames, and returns
 * the first problem as text.
 */
#include "gpu_animation/gpu_animation_data_scriptable_object.h"

#include <cmath>

#include "platform/render/half_float_texture_file.h"

namespace lump {

std::string GPUAnimationDataScriptableObject::Validate() const {
  if (!std::isfinite(FPS) || FPS < 0) return "FPS must be a finite number of at least 0";
  auto inTexture = [](int32_t v) { return v >= 1 && v <= kHalfFloatTextureMaxSize; };
  if (!inTexture(TextureWidth) || !inTexture(TextureHeight))
    return "the texture size " + std::to_string(TextureWidth) + " x " +
           std::to_string(TextureHeight) + " is outside 1.." +
           std::to_string(kHalfFloatTextureMaxSize);
  if (VertexCount < 0) return "VertexCount is negative";
  // The sum and both products below use 64 bits, as two 32-bit counts multiplied can exceed 32
  // bits. For example, 6 frames of 3 vertices give 18 records, too many for 4 x 4 = 16 texels.
  int64_t frames = 0;
  for (const GPUAnimationFrame& f : GPUAnimationFrames) {
    if (f.Frames < 0) return "animation '" + f.AnimationName + "' has a negative frame count";
    frames += f.Frames;
  }
  if (frames * VertexCount > int64_t{TextureWidth} * TextureHeight)
    return std::to_string(frames) + " frames of " + std::to_string(VertexCount) +
           " vertices do not fit a " + std::to_string(TextureWidth) + " x " +
           std::to_string(TextureHeight) + " texture";
  return "";
}

}  // namespace lump
