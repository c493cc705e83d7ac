/*
 * Keeps a source's own settings and its borrowed voice in step. Setters store the value and pass
 * it to the device only while a voice is held; Play sends them all again, so changes made while
 * silent still count. A voice of -1 means none is held, and Stop or VoiceEnded brings the source
 * back to that state.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace lump {

namespace {

// Null both without an AudioSystem and with one that has no device, so callers need a single test.
AudioDevice* DeviceOf(const World& world) {
  AudioSystem* audio = world.Find<AudioSystem>();
  return audio ? audio->Device() : nullptr;
}

}  // namespace

AudioDevice* AudioSource::Device() const {
  return DeviceOf(world());
}

void AudioSource::Awake() {
  if (_playOnAwake) Play();
}

void AudioSource::ApplySettings() const {
  AudioDevice* d = Device();
  if (_voice < 0 || !d) return;
  d->SetGain(_voice, _volume);
  d->SetPitch(_voice, _pitch);
  d->SetLooping(_voice, _loop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float linearGain) {
  _volume = linearGain;
  if (AudioDevice* d = Device(); d && _voice >= 0) d->SetGain(_voice, _volume);
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  if (AudioDevice* d = Device(); d && _voice >= 0) d->SetPitch(_voice, _pitch);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (AudioDevice* d = Device(); d && _voice >= 0) d->SetLooping(_voice, _loop);
}

void AudioSource::Play() {
  AudioDevice* d = Device();
  if (!_clip || !d) return;
  // A replay keeps the voice it already holds instead of taking a second one.
  if (_voice < 0) _voice = world().Audio().AcquireVoice(*this);
  if (_voice < 0) return;
  _paused = false;
  ApplySettings();
  d->Play(_voice, *_clip, _startTime);
  // The position is used once: after SetTime(2), this Play starts at 2 s and the next at 0.
  _startTime = 0;
}

void AudioSource::Stop() {
  _paused = false;
  _startTime = 0;
  if (_voice < 0) return;
  if (AudioDevice* d = Device()) {
    d->Stop(_voice);
    world().Audio().ReleaseVoice(_voice);
  }
  _voice = -1;
}

void AudioSource::Pause() {
  AudioDevice* d = Device();
  if (_voice < 0 || _paused || !d) return;
  d->Pause(_voice);
  _paused = true;
}

void AudioSource::UnPause() {
  AudioDevice* d = Device();
  if (_voice < 0 || !_paused || !d) return;
  _paused = false;
  // While the world is paused only the flag changes; the system resumes the voice when the world
  // does, because IsPlaying() is true again.
  if (!world().IsPaused()) d->Resume(_voice);
}

float AudioSource::Time() const {
  AudioDevice* d = Device();
  return _voice >= 0 && d ? d->Offset(_voice) : _startTime;
}

void AudioSource::SetTime(float seconds) {
  AudioDevice* d = Device();
  if (_voice >= 0 && d)
    d->SetOffset(_voice, seconds);
  else
    _startTime = seconds;
}

// Resets the source alone: the system handles its own slot, so nothing is released here.
void AudioSource::VoiceEnded() {
  _voice = -1;
  _paused = false;
}

void AudioListener::SetVolume(float linearGain) {
  _volume = linearGain;
  if (AudioDevice* d = DeviceOf(world())) d->SetListenerGain(_volume);
}

}  // namespace lump
