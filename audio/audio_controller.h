#pragma once
// Restarts its source at the volume it had at creation (Replay), or fades it\nout (FadeOut,
// smoothstep over _fadeOutDuration); both are there for scene\nevents to call.

#include "audio/audio_utilities.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace lump {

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
