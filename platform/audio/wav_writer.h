#pragma once
// Writes 16-bit PCM WAVE files: whole clips (the sound generator) and a
// stream of mixed output (the audio capture), whose sizes are kept up to
// date after every block, so even a killed run leaves a WAVE file that plays.

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

namespace lump {

// The bytes of a WAVE file holding `clip`.
std::string EncodeWav(const AudioClip& clip);

// Receives the mixed output of a loopback device, frame by frame.
class MixSink {
 public:
  virtual ~MixSink() = default;
  virtual void Write(const int16_t* interleaved, size_t frames) = 0;
};

class WavStreamWriter final : public MixSink {
 public:
  // Throws std::runtime_error naming the path when it cannot be created (never
  // through a symbolic link, never a FIFO, device or folder).
  WavStreamWriter(const std::string& path, int channels, int frequency);
  ~WavStreamWriter() override;
  WavStreamWriter(const WavStreamWriter&) = delete;
  WavStreamWriter& operator=(const WavStreamWriter&) = delete;

  void Write(const int16_t* interleaved, size_t frames) override;
  int64_t FramesWritten() const { return _frames; }
  // Why a write failed ("No space left on device"): the capture stops there. "" while fine.
  const std::string& Failure() const { return _failure; }

 private:
  void WriteHeader();
  void Fail();
  int _fd = -1;
  std::string _path;
  int _channels;
  int _frequency;
  int64_t _frames = 0;
  std::string _samples;  // reused
  std::string _failure;
};

}  // namespace lump
