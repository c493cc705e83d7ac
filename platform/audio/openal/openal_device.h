#pragma once
// The OpenAL back end: OpenAL Soft on the desktop, emscripten's OpenAL over
// Web Audio in the browser. A fixed pool of sources is made once; clips get
// their OpenAL buffer the first time they play.
//
// Two forms:
// - Open(): the default output device (a sound card, a browser tab).
// - Loopback(): OpenAL Soft's ALC_SOFT_loopback device, which mixes only when
//   asked, so Advance() renders exactly the frame's time of output; with a
//   capture writer every mixed frame goes to a WAV file. Used where there is
//   no sound card (headless runs, tests, a window without a sound card) and
//   for --audio-capture. Mixing is deterministic: the same requests give the
//   same samples.

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/wav_writer.h"

namespace lump::openal {

inline constexpr int kVoiceCount = 24;
inline constexpr int kLoopbackRate = 44100;

struct Context;

class OpenAlDevice final : public AudioDevice {
 public:
  // Null when there is no output device.
  static std::unique_ptr<OpenAlDevice> Open();
  // Null where the loopback extension is missing (the browser). In step with
  // game time unless `inStep` is false (a window without a sound card, whose
  // frames must never wait for a clip load).
  static std::unique_ptr<OpenAlDevice> Loopback(std::unique_ptr<MixSink> capture = nullptr,
                                                bool inStep = true);
  ~OpenAlDevice() override;

  int VoiceCount() const override { return static_cast<int>(_sources.size()); }
  void Play(int voice, const AudioClip& clip, float offsetSeconds) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetGain(int voice, float linearGain) override;
  void SetPitch(int voice, float pitch) override;
  void SetLooping(int voice, bool loop) override;
  void SetOffset(int voice, float seconds) override;
  float Offset(int voice) const override;
  bool IsPlaying(int voice) const override;
  void SetListenerGain(float linearGain) override;
  void Advance(double seconds) override;
  bool MixesInStepWithGameTime() const override;
  void Unlock() override;

  // Frames mixed so far by the loopback device.
  int64_t FramesMixed() const { return _framesMixed; }

 private:
  explicit OpenAlDevice(std::shared_ptr<Context> context);
  unsigned BufferOf(const AudioClip& clip);

  std::shared_ptr<Context> _context;
  std::vector<unsigned> _sources;
  std::unique_ptr<MixSink> _capture;
  std::vector<int16_t> _mixBuffer;
  double _pendingFrames = 0;
  int64_t _framesMixed = 0;
  bool _inStep = false;
};

}  // namespace lump::openal
