#pragma once
// For tests only: a world with a resource store over a fresh assets folder
// and an audio system on OpenAL's loopback device, whose mixed output the
// test reads back (44.1 kHz stereo), and clips made of plain tones.

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/assets/assets_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal/openal_device.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/log.h"

namespace lump::testing {

// Keeps every mixed frame in memory.
class MemoryMixSink final : public MixSink {
 public:
  explicit MemoryMixSink(std::vector<int16_t>& out) : _out(out) {}
  void Write(const int16_t* interleaved, size_t frames) override {
    _out.insert(_out.end(), interleaved, interleaved + frames * 2);
  }

 private:
  std::vector<int16_t>& _out;
};

// `seconds` of a sine at `hz`, peak `amplitude` (0..1), mono at 22050 Hz.
inline std::shared_ptr<AudioClip> ToneClip(float hz, float seconds, float amplitude = 0.5f) {
  const int rate = 22050;
  std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(32767 * amplitude * std::sin(6.2831853 * hz * i / rate));
  return std::make_shared<AudioClip>(1, rate, std::move(s));
}

// A stereo tone on one side only (0 left, 1 right), silent on the other.
inline std::shared_ptr<AudioClip> SideToneClip(int side, float hz, float seconds) {
  auto mono = ToneClip(hz, seconds);
  std::vector<int16_t> s(mono->Data().size() * 2, 0);
  for (size_t i = 0; i < mono->Data().size(); ++i) s[i * 2 + side] = mono->Data()[i];
  return std::make_shared<AudioClip>(2, mono->Frequency(), std::move(s));
}

class AudioWorldTest : public AssetFolderTest {
 protected:
  void SetUp() override {
    log = &static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
    OpenStore();
    auto device = openal::OpenAlDevice::Loopback(std::make_unique<MemoryMixSink>(mixed));
    ASSERT_TRUE(device) << "OpenAL Soft's loopback device is missing";
    audio = &world.Install(std::make_unique<AudioSystem>(world, std::move(device)));
  }

  void RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  // Runs frames until the store has no asynchronous load in flight (the
  // loopback device completes them at each frame start; this bounds the
  // wait on the wall clock, up to 10 s, rather than in frames).
  bool WaitForLoads(float dt = 1.0f / 60) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store->AsyncLoadsInFlight() > 0) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Frame(dt);
    }
    return true;
  }

  // Root-mean-square of one channel (0 left, 1 right) over [from, to) seconds, 0..1.
  float Rms(double from, double to, int channel = 0) const {
    const auto a = static_cast<size_t>(from * openal::kLoopbackRate);
    const auto b = std::min(mixed.size() / 2, static_cast<size_t>(to * openal::kLoopbackRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(mixed[i * 2 + channel]) * mixed[i * 2 + channel];
    return b > a ? static_cast<float>(std::sqrt(sum / double(b - a)) / 32768.0) : 0.0f;
  }
  double MixedSeconds() const { return double(mixed.size() / 2) / openal::kLoopbackRate; }

  AudioSource& MakeSource(std::shared_ptr<AudioClip> clip) {
    auto& source = world.CreateGameObject("Source").AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    return source;
  }

  std::vector<int16_t> mixed;
  MemoryLogSink* log = nullptr;
  AudioSystem* audio = nullptr;
};

}  // namespace lump::testing
