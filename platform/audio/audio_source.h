#pragma once
// Plays one clip, borrowing a voice of the world's AudioSystem while it
// plays: Play, Stop, Pause/UnPause, the playback position, the loop flag,
// pitch and linear volume.
//
// IsPlaying() is true from Play until Stop, Pause or the clip's end (a
// looping clip never ends by itself). It stays true while the whole game is
// paused in the background: the system holds the voice, not the source.
// In a world without an AudioSystem nothing plays and IsPlaying() is false.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace lump {

class AudioDevice;

class AudioSource final : public Component {
  LUMP_COMPONENT(AudioSource)

 public:
  void Reflect(FieldVisitor& v) override {
    v("clip", _clip);
    v("volume", _volume);
    v("pitch", _pitch);
    v("loop", _loop);
    v("playOnAwake", _playOnAwake);
  }
  void Awake() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  // A new clip stops what plays.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return _volume; }
  void SetVolume(float linearGain);
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);

  // Starts the clip from the position set since the last stop (0 unless SetTime).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return _voice >= 0 && !_paused; }
  // Seconds into the clip.
  float Time() const;
  void SetTime(float seconds);

  // The system took back the voice of a clip that ended by itself.
  void VoiceEnded();
  int Voice() const { return _voice; }

 private:
  AudioDevice* Device() const;
  void ApplySettings() const;

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _playOnAwake = false;
  int _voice = -1;
  bool _paused = false;
  float _startTime = 0;
};

// The ears of the scene: its volume scales everything that plays.
class AudioListener final : public Component {
  LUMP_COMPONENT(AudioListener)

 public:
  void Reflect(FieldVisitor& v) override { v("volume", _volume); }
  void Awake() override { SetVolume(_volume); }
  float Volume() const { return _volume; }
  void SetVolume(float linearGain);

 private:
  float _volume = 1;
};

}  // namespace lump
