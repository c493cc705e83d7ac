/*
 * Replays or fades one audio source, keeping the id of the fade it started so that a replay can
 * stop it first.
 */
#include "audio/audio_controller.h"

#include "platform/core/world.h"

namespace lump {

void AudioController::Awake() {
  if (_audioSource) _defaultVolume = _audioSource->Volume();
}

void AudioController::Replay() {
  AudioSource* source = _audioSource.Get();
  if (!source) return;
  // A fade left running would overwrite the restored volume at its next step.
  if (_audioCoroutine) {
    StopRoutine(_audioCoroutine);
    _audioCoroutine = {};
    source->Pause();
  }
  source->SetTime(0);
  source->SetVolume(_defaultVolume);
  source->Play();
}

void AudioController::FadeOut() {
  _audioCoroutine = StartRoutine(
      AudioUtilities::FadeOut(_audioSource, _fadeOutDuration, AudioUtilities::SmoothStep));
}

}  // namespace lump
