#include "audio/audio_utilities.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace lump {

Routine AudioUtilities::FadeOut(Ref<AudioSource> audioSource, float duration,
                                Interpolate interpolate) {
  AudioSource* source = audioSource.Get();
  if (!source) co_return;
  const float startVolume = source->Volume();
  // A first frame of no time (the game in the background) counts as the end.
  const float frameTime = source->world().Time().DeltaTime();
  const float frameCount = frameTime > 0 ? std::floor(duration / frameTime) : 0;
  float elapsed = 0;
  for (;;) {
    source = audioSource.Get();
    if (!source) co_return;  // the source went with its object
    if (elapsed > frameCount) break;
    elapsed += 1;
    source->SetVolume(interpolate(startVolume, 0, elapsed / frameCount));
    co_await NextFrame{};
  }
  source->SetVolume(0);
  source->Pause();
}

float AudioUtilities::SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return from + (to - from) * (t * t * (3 - 2 * t));
}

}  // namespace lump
