#pragma once
// Writes 16-bit PCM WAVE files: whole clips (the sound generator) and a
// stream of mixed output (the audio capture), whose sizes are filled in
// when it closes.

#include <cstdint>
#include <cstdio>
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
  // Throws std::runtime_error naming the path when it cannot be created.
  WavStreamWriter(const std::string& path, int channels, int frequency);
  ~WavStreamWriter() override;
  WavStreamWriter(const WavStreamWriter&) = delete;
  WavStreamWriter& operator=(const WavStreamWriter&) = delete;

  void Write(const int16_t* interleaved, size_t frames) override;
  int64_t FramesWritten() const { return _frames; }

 private:
  void WriteHeader();
  std::FILE* _file;
  std::string _path;
  int _channels;
  int _frequency;
  int64_t _frames = 0;
};

}  // namespace lump
