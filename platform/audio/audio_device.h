#pragma once
// What the audio system needs from a sound back end: a fixed set of voices
// (hardware or mixer sources) that play clips, and the output that mixes
// them. The OpenAL device (openal/openal_device.h) is the one in use; a
// loopback form of it mixes in step with game time where there is no sound
// card, and can capture what it mixed.

#include "platform/audio/audio_clip.h"

namespace lump {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual int VoiceCount() const = 0;
  // Starts `clip` on `voice` from `offsetSeconds`, replacing what it played.
  virtual void Play(int voice, const AudioClip& clip, float offsetSeconds) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetGain(int voice, float linearGain) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLooping(int voice, bool loop) = 0;
  virtual void SetOffset(int voice, float seconds) = 0;
  // Seconds into the clip.
  virtual float Offset(int voice) const = 0;
  // Started and neither ended, stopped nor paused.
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetListenerGain(float linearGain) = 0;

  // Called once a frame with the frame's wall-clock time. A real device
  // plays by itself; the loopback device mixes `seconds` of output here.
  virtual void Advance(double seconds) = 0;
  // True when the output follows game time rather than the wall clock (the
  // loopback device of headless runs and captures): then a clip load must
  // not take game time either.
  virtual bool MixesInStepWithGameTime() const = 0;
  // Browsers keep audio suspended until a user gesture: called on the first
  // touch or click.
  virtual void Unlock() {}
};

}  // namespace lump
