#pragma once
// Small helpers for one audio source, apart from the sound manager.
//
// AudioUtilities::FadeOut: a routine that fades a source's volume to 0 over
// `duration`, one step a frame, then pauses it. The frame count is fixed at
// its first step from that step's frame time, and the last volume step runs
// one past the end (t > 1), which a clamping interpolation turns into 0.
//
// AudioController: restarts its source at the volume it had at creation
// (Replay), or fades it out (FadeOut, smoothstep over _fadeOutDuration);
// both are there for scene events to call.

#include <functional>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace lump {

struct AudioUtilities {
  using Interpolate = std::function<float(float from, float to, float t)>;
  static Routine FadeOut(Ref<AudioSource> audioSource, float duration, Interpolate interpolate);
  // from + (to - from) * (3t² - 2t³), t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);
};

class AudioController final : public Behaviour {
  LUMP_COMPONENT(AudioController)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_audioSource", _audioSource);
    v("_fadeOutDuration", _fadeOutDuration);
  }
  void Awake() override;

  void Replay();
  void FadeOut();

 private:
  Ref<AudioSource> _audioSource;
  float _fadeOutDuration = 0.3f;
  RoutineId _audioCoroutine;
  float _defaultVolume = 1;
};

}  // namespace lump
