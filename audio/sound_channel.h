#pragma once
// One playback channel of the sound manager: an AudioSource on its own child
// object, the clip record it holds a reference on, and its fade. A channel
// is idle, requested (waiting for its delay and its clip, or held while
// paused) or playing (possibly fading in or out).

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"

namespace lump {

class SoundManager::Channel {
 public:
  static constexpr double kNever = std::numeric_limits<double>::max();

  Channel(AudioSource& source, double (*wallClock)(const World&));

  void RequestPlay(std::shared_ptr<SoundManager::Clip> clip, float baseVolume, float volumeModifier,
                   bool loop, float pitch, float delay, float fadeDuration, bool startWithPaused,
                   float silenceDb, bool useNativeAudio);
  void ManualUpdate(float deltaTime, float volumeModifier, float silenceDb);
  void Stop(float fadeDuration, float silenceDb);
  void StopImmediately();
  void SetPitch(float pitch);
  void SetVolume(float volume) { fadedVolume = volume; }
  void EndPause() { paused = false; }
  void Dispose();

  bool Busy() const { return playRequested || Playing; }
  std::optional<std::string> ClipName() const;
  bool Looping() const;
  bool Paused() const { return paused; }
  float FadedVolume() const { return fadedVolume; }
  const AudioSource* Source() const { return source.Get(); }

  bool Playing = false;
  std::shared_ptr<SoundManager::Clip> Clip;
  float BaseVolume = 0;
  float Volume = 0;  // dB last written to the source
  double EstimatedEndTime = 0;

 private:
  void TryPlay(float deltaTime);
  void UpdateVolume(float volumeModifier);

  Ref<AudioSource> source;
  double (*wallClock)(const World&);
  bool playRequested = false;
  bool actuallyStarted = false;
  float delay = 0;
  float fadeSpeed = 0;
  float fadedVolume = 0;
  bool paused = false;
};

}  // namespace lump
