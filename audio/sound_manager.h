#pragma once
// The game's sound service: one behaviour that owns two music channels
// ("Bgm", crossfading) and a fixed set of sound-effect channels ("Se"), plays
// clips by name with levels in decibels (0 dB full level, gain =
// 10^(dB/20)), fades, crossfades and queues music, and keeps the clips it
// loaded in its clip cache (ClipManager). It advances itself once a frame
// with the unscaled frame time unless `autoUpdate` is off, and then runs only
// when its owner calls ManualUpdate.
//
// Requests whose total level (master + group + own) is at or below the
// silence level, and every request while `muted` is set, are refused: what
// already plays goes on.

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace lump {

class SoundManager final : public Behaviour {
  LUMP_COMPONENT(SoundManager)

 public:
  class Clip;
  class ClipManager;
  class Channel;

  // As an overlap duration: start when the current music has ended.
  static constexpr float OverlapDurationUntilEnd = -std::numeric_limits<float>::infinity();
  // What PlaySe returns when it plays nothing (one above the smallest int).
  static constexpr int kNoChannel = -2147483647;

  SoundManager();
  ~SoundManager() override;

  void Reflect(FieldVisitor& v) override {
    v("seChannelCount", seChannelCount);
    v("masterVolume", masterVolume);
    v("bgmVolume", bgmVolume);
    v("seVolume", seVolume);
    v("muted", muted);
    v("assetRootPath", assetRootPath);
    v("silenceDb", silenceDb);
    v("clipCacheSize", clipCacheSize);
    v("autoUpdate", autoUpdate);
  }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The manager created last; none once a manager is destroyed.
  static SoundManager* Instance() { return instance; }

  bool Muted() const { return muted; }
  void SetMuted(bool value) { muted = value; }
  float MasterVolume() const { return masterVolume; }
  void SetMasterVolume(float dB) { masterVolume = dB; }
  float BgmVolume() const { return bgmVolume; }
  void SetBgmVolume(float dB) { bgmVolume = dB; }
  float SeVolume() const { return seVolume; }
  void SetSeVolume(float dB) { seVolume = dB; }
  float SilenceDb() const { return silenceDb; }
  void SetAutoUpdate(bool value) { autoUpdate = value; }
  // Either music channel plays.
  bool BgmPlaying() const;
  // The current music channel plays, looping.
  bool BgmLooping() const;
  // The current music channel's clip name; none when it has no clip.
  std::optional<std::string> BgmName() const;

  void PlayBgm(const std::string& name, float volume = 0, bool loop = true,
               float fadeOutDuration = 0.5f, float fadeInDuration = 0, float overlapDuration = 0,
               bool ignoreSame = true);
  void ReserveBgm(const std::string& name, float volume = 0, bool loop = true,
                  float fadeInDuration = 0, bool ignoreSame = true);
  void StopBgm(float fadeDuration = 0.5f);

  // The channel index it plays on, or kNoChannel.
  int PlaySe(const std::string& name, float volume = 0, bool loop = false, bool stopSame = true,
             float pitch = 1, float delay = 0, bool useNativeAudio = false);
  void SetSePitch(int channelIndex, float pitch);
  void SetSeVolume(int channelIndex, float volume);
  void StopSe(int channelIndex, float fadeDuration = 0);
  void StopSe(const std::string& name, float fadeDuration = 0);
  void StopAllLoopSe();
  void StopAllSe();
  void StopAll(bool immediately = false);

  void ManualUpdate(float deltaTime);
  void Preload(const std::vector<std::string>& names, bool useNativeAudio = false);
  void Preload(const std::string& name, bool useNativeAudio = false);
  void UnloadUnused();
  bool IsClipLoading(const std::string& name) const;
  bool IsAnyClipLoading(const std::vector<std::string>& names) const;
  void Dispose();

  // For inspection (tests, tools).
  int SeChannelCount() const { return static_cast<int>(seChannels.size()); }
  const Channel& SeChannel(int index) const { return *seChannels[index]; }
  const Channel& BgmChannel(int index) const { return *bgmChannels[index]; }
  const ClipManager& Clips() const { return *clipManager; }
  bool BgmReserved() const { return bgmReserved; }

 private:
  // 10^(dB/20), in single precision.
  static float FromDecibel(float dB);
  std::unique_ptr<Channel> CreateChannel(const std::string& name);
  bool IsRefused(float groupVolume, float volume) const;
  void RequestBgm(const std::optional<std::string>& name, float volume, bool loop,
                  float fadeOutDuration, float fadeInDuration, float overlapDuration,
                  bool ignoreSame);
  Channel& CurrentBgmChannel() const { return *bgmChannels[1 - nextBgmChannelIndex]; }
  bool IsSeIndex(int index) const {
    return index >= 0 && index < static_cast<int>(seChannels.size());
  }

  static SoundManager* instance;

  int seChannelCount = 4;
  float masterVolume = 0;
  float bgmVolume = 0;
  float seVolume = 0;
  bool muted = false;
  std::string assetRootPath;
  float silenceDb = -80;
  int clipCacheSize = 32;
  bool autoUpdate = true;

  std::vector<std::unique_ptr<Channel>> seChannels;
  std::array<std::unique_ptr<Channel>, 2> bgmChannels;
  int nextBgmChannelIndex = 0;
  std::unique_ptr<ClipManager> clipManager;
  bool bgmReserved = false;
};

}  // namespace lump
