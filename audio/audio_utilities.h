#pragma once
// Small helpers for one audio source, apart from the sound manager.
//
// AudioUtilities::FadeOut: a routine that fades a source's volume to 0 over
// `duration`, one step a frame, then pauses it. The frame count is fixed at
// its first step from that step's frame time, and the last volume step runs
// one past the end (t > 1), which a clamping interpolation turns into 0.

#include <functional>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace lump {

struct AudioUtilities {
  using Interpolate = std::function<float(float from, float to, float t)>;
  static Routine FadeOut(Ref<AudioSource> audioSource, float duration, Interpolate interpolate);
  // from + (to - from) * (3t² - 2t³), t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);
};

}  // namespace lump
