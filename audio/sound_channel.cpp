/*
 * Takes one sound from request to end. RequestPlay stores the clip record, levels, delay and fade,
 * then runs one update of zero length; later ManualUpdate calls count the delay down, start the
 * source once the clip has loaded, move the fade and write the volume. The channel holds one
 * reference on the clip record from a request until StopImmediately or Dispose gives it back.
 * Levels stay in decibels and become a gain only when written to the source.
 */
#include "audio/sound_channel.h"

#include <algorithm>
#include <cmath>

#include "audio/clip_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace lump {

SoundManager::Channel::Channel(AudioSource& source, double (*wallClock)(const World&))
    : source(&source), wallClock(wallClock) {}

void SoundManager::Channel::RequestPlay(std::shared_ptr<SoundManager::Clip> clip, float baseVolume,
                                        float volumeModifier, bool loop, float pitch, float delay,
                                        float fadeDuration, bool startWithPaused, float silenceDb,
                                        bool) {
  AudioSource* s = source.Get();
  if (!s || !clip || clip->Exception) return;
  // Comes after the checks, so a request that is turned down leaves the current sound playing.
  StopImmediately();
  BaseVolume = Volume = baseVolume;
  s->SetLoop(loop);
  s->SetPitch(pitch);
  Clip = std::move(clip);
  Clip->Refer();
  playRequested = true;
  if (fadeDuration == 0) {
    fadeSpeed = 0;
    fadedVolume = baseVolume;
  } else {
    // Decibels per second: from -80 to -6 in 1 s is 74.
    fadeSpeed = (baseVolume - silenceDb) / fadeDuration;
    fadedVolume = silenceDb;
  }
  s->SetVolume(FromDecibel(fadedVolume + volumeModifier));
  this->delay = delay;
  paused = startWithPaused;
  // With no delay and a loaded clip, the sound already plays when this call returns.
  ManualUpdate(0, volumeModifier, silenceDb);
  // PlaySe cuts the sound with the lowest end time; kNever keeps a loop out of that choice.
  EstimatedEndTime = loop ? kNever : wallClock(s->world()) + Clip->Length();
}

void SoundManager::Channel::ManualUpdate(float deltaTime, float volumeModifier, float silenceDb) {
  if (paused) return;
  if (playRequested) TryPlay(deltaTime);
  // The fade waits for the real start, so a slow load does not use up a fade-in.
  if (!Playing) return;
  if (fadeSpeed != 0) {
    // A fade of no duration has an infinite speed: it ends at this update,
    // whatever the frame time (0 while the game is in the background).
    if (std::isinf(fadeSpeed))
      fadedVolume = fadeSpeed < 0 ? silenceDb : BaseVolume;
    else
      fadedVolume += fadeSpeed * deltaTime;
    fadedVolume = std::clamp(fadedVolume, silenceDb, 0.0f);
    if (fadeSpeed > 0) fadedVolume = std::min(fadedVolume, BaseVolume);
    if (fadeSpeed < 0 && fadedVolume <= silenceDb) StopImmediately();
  }
  UpdateVolume(volumeModifier);
}

void SoundManager::Channel::TryPlay(float deltaTime) {
  // Tests the delay as it was before this update: 0.5 s in steps of 0.2 s reads 0.5, 0.3, 0.1,
  // -0.1 and starts at the fourth. The count goes on while the clip loads.
  const float remaining = delay;
  delay -= deltaTime;
  if (remaining > 0 || !Clip || Clip->Loading()) return;
  playRequested = false;
  AudioSource* s = source.Get();
  if (!Clip->LoadedClip() || !s) return;  // the load failed: idle, still holding the record
  s->SetClip(Clip->LoadedClip());
  s->Play();
  Playing = true;
}

void SoundManager::Channel::UpdateVolume(float volumeModifier) {
  AudioSource* s = source.Get();
  if (!s) return;
  if (s->IsPlaying()) {
    const float level = fadedVolume + volumeModifier;
    if (level != Volume) {
      Volume = level;
      s->SetVolume(FromDecibel(level));
    }
    // Until the source's time has left 0, a source that is not playing is not taken for one that
    // has ended.
    if (!actuallyStarted && s->Time() != 0) actuallyStarted = true;
  } else if (actuallyStarted) {
    StopImmediately();  // it ended by itself
  }
}

void SoundManager::Channel::StopImmediately() {
  if (AudioSource* s = source.Get()) s->Stop();
  if (Clip) {
    Clip->Release();
    Clip.reset();
  }
  playRequested = false;
  actuallyStarted = false;
  Playing = false;
}

void SoundManager::Channel::Stop(float fadeDuration, float silenceDb) {
  // A stop always ends: without a positive duration, or from a level already
  // at silence, it ends at the next update.
  fadeSpeed = fadeDuration > 0 && BaseVolume > silenceDb ? (silenceDb - BaseVolume) / fadeDuration
                                                         : -std::numeric_limits<float>::infinity();
}

void SoundManager::Channel::SetPitch(float pitch) {
  if (AudioSource* s = source.Get()) s->SetPitch(pitch);
}

std::optional<std::string> SoundManager::Channel::ClipName() const {
  if (!Clip) return std::nullopt;
  return Clip->Name;
}

// The flag belongs to the source and is not cleared at a stop, so BgmLooping also asks for
// Playing.
bool SoundManager::Channel::Looping() const {
  const AudioSource* s = source.Get();
  return s && s->Loop();
}

void SoundManager::Channel::Dispose() {
  if (Clip) {
    Clip->Release();
    Clip.reset();
  }
  if (AudioSource* s = source.Get()) {
    s->Stop();
    s->world().Destroy(s->gameObject());
  }
  source = Ref<AudioSource>();
}

}  // namespace lump
