#pragma once
// A baked vertex-animation set, written by the baker next to its textures
// and runtime mesh. The animations lie one after another in one frame
// sequence, in list order: entry k covers frames S .. S + Frames - 1, where
// S is the sum of Frames of the entries before it.

#include <cstdint>
#include <string>
#include <vector>

#include "gpu_animation/gpu_animation_frame.h"
#include "platform/assets/asset.h"

namespace lump {

class GPUAnimationDataScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(GPUAnimationDataScriptableObject)

 public:
  void Reflect(FieldVisitor& v) override {
    v("FPS", FPS);
    v("TotalDuration", TotalDuration);
    v("TotalFrames", TotalFrames);
    v("TextureWidth", TextureWidth);
    v("TextureHeight", TextureHeight);
    v("VertexCount", VertexCount);
    v("GPUAnimationFrames", GPUAnimationFrames);
  }

  // Empty when the set can be played; otherwise what is wrong: a count or
  // rate that is negative or not finite, textures outside 1..2048 texels, or
  // frames whose records the textures cannot hold. A hand-edited or broken
  // file must not send the shader outside its textures.
  std::string Validate() const;

  // Written by the baker; read-only to the game.
  float FPS = 0;
  float TotalDuration = 0;
  float TotalFrames = 0;
  int32_t TextureWidth = 0;
  int32_t TextureHeight = 0;
  int32_t VertexCount = 0;
  std::vector<GPUAnimationFrame> GPUAnimationFrames;
};

}  // namespace lump
