#pragma once
// A decoded sound: 16-bit PCM frames, mono or stereo, at its own sample
// rate. Clips are shared assets; the audio device keeps its copy of the
// samples (an OpenAL buffer) on the clip, made the first time it plays.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/asset.h"

namespace lump {

class AudioClip final : public Asset {
 public:
  // The device's own copy of the samples; freed with the clip.
  struct DeviceBuffer {
    virtual ~DeviceBuffer() = default;
  };

  // `samples` are interleaved frames; a trailing partial frame is dropped.
  AudioClip(int channels, int frequency, std::vector<int16_t> samples);

  int Channels() const { return _channels; }
  int Frequency() const { return _frequency; }
  // Frames (samples per channel).
  int Samples() const { return static_cast<int>(_samples.size() / _channels); }
  // Seconds.
  float Length() const { return static_cast<float>(Samples()) / static_cast<float>(_frequency); }
  const std::vector<int16_t>& Data() const { return _samples; }

  DeviceBuffer* Buffer() const { return _buffer.get(); }
  void SetBuffer(std::unique_ptr<DeviceBuffer> buffer) const { _buffer = std::move(buffer); }

 private:
  int _channels;
  int _frequency;
  std::vector<int16_t> _samples;
  mutable std::unique_ptr<DeviceBuffer> _buffer;
};

}  // namespace lump
