/*
 * Chooses a channel for each request and drives all channels and the clip cache from one update.
 * PlaySe picks among the effect channels; music requests go through RequestBgm, which alternates
 * between two channels so that one can fade out while the other starts. Awake has to run before
 * anything plays, as it creates the channels and the cache. Dispose drops the cache, and a null
 * `clipManager` then makes later requests do nothing.
 */
#include "audio/sound_manager.h"

#include <cmath>
#include <limits>

#include "audio/clip_manager.h"
#include "audio/sound_channel.h"
#include "platform/assets/resource_store.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace lump {

SoundManager* SoundManager::instance = nullptr;

namespace {

// Real time, so the end times of different channels compare correctly whatever the game clock
// does.
double WallClock(const World& world) {
  return world.Time().RealtimeSinceStartup();
}

// A clip's load through the resource store, as the clip cache sees it.
class StoreClipLoad final : public ClipLoad {
 public:
  StoreClipLoad(World& world, const std::string& path) {
    if (ResourceStore* store = world.Find<ResourceStore>()) load = store->LoadAssetAsync(path);
  }
  // Without a store the load counts as done, with an error, so nobody waits for it forever.
  bool IsDone() const override { return !load || load->IsDone(); }
  std::shared_ptr<Asset> LoadedAsset() const override { return load ? load->asset : nullptr; }
  std::string Error() const override { return load ? load->error : "no resource store"; }

 private:
  std::shared_ptr<AsyncLoad> load;
};

}  // namespace

// Defined here because the unique_ptr members need the full Channel and ClipManager types, which
// the header only declares.
SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

float SoundManager::FromDecibel(float dB) {
  // 0 dB gives 1, -20 dB gives 0.1 and -80 dB gives 0.0001.
  return std::pow(10.0f, dB / 20.0f);
}

void SoundManager::Awake() {
  bgmChannels[0] = CreateChannel("BgmChannel0");
  bgmChannels[1] = CreateChannel("BgmChannel1");
  for (int i = 0; i < seChannelCount; ++i)
    seChannels.push_back(CreateChannel("SeChannel" + std::to_string(i)));
  // Both callbacks keep a reference to the world, so the cache must not outlive it. They look the
  // store up at each call, so it may be installed after Awake.
  World& w = world();
  StartClipLoad startLoad = [&w](const std::string& path) -> std::shared_ptr<ClipLoad> {
    return std::make_shared<StoreClipLoad>(w, path);
  };
  UnloadClipAsset unload = [&w](const std::string& path) {
    if (ResourceStore* store = w.Find<ResourceStore>()) store->Unload(path);
  };
  clipManager =
      std::make_unique<ClipManager>(assetRootPath, clipCacheSize, startLoad, unload, w.Log());
  instance = this;
}

std::unique_ptr<SoundManager::Channel> SoundManager::CreateChannel(const std::string& name) {
  GameObject& child = world().CreateGameObject(name, &transform());
  return std::make_unique<Channel>(child.AddComponent<AudioSource>(), WallClock);
}

void SoundManager::Update() {
  if (autoUpdate) ManualUpdate(world().Time().UnscaledDeltaTime());
}

void SoundManager::OnDestroy() {
  Dispose();
  instance = nullptr;
}

bool SoundManager::BgmPlaying() const {
  // The first music channel stands for both: Awake creates them together, and before it there are
  // none.
  return bgmChannels[0] && (bgmChannels[0]->Playing || bgmChannels[1]->Playing);
}

bool SoundManager::BgmLooping() const {
  return bgmChannels[0] && CurrentBgmChannel().Playing && CurrentBgmChannel().Looping();
}

std::optional<std::string> SoundManager::BgmName() const {
  return bgmChannels[0] ? CurrentBgmChannel().ClipName() : std::nullopt;
}

bool SoundManager::IsRefused(float groupVolume, float volume) const {
  // Adding decibels multiplies gains: -50 master, -30 group and 0 own make -80, which is refused
  // at a silence level of -80, while -79 passes.
  return muted || silenceDb >= masterVolume + groupVolume + volume;
}

void SoundManager::PlayBgm(const std::string& name, float volume, bool loop, float fadeOutDuration,
                           float fadeInDuration, float overlapDuration, bool ignoreSame) {
  if (IsRefused(bgmVolume, volume)) return;
  RequestBgm(name, volume, loop, fadeOutDuration, fadeInDuration, overlapDuration, ignoreSame);
}

void SoundManager::ReserveBgm(const std::string& name, float volume, bool loop,
                              float fadeInDuration, bool ignoreSame) {
  if (IsRefused(bgmVolume, volume)) return;
  PlayBgm(name, volume, loop, 0, fadeInDuration, OverlapDurationUntilEnd, ignoreSame);
}

void SoundManager::StopBgm(float fadeDuration) {
  // With no name nothing new starts, but the channels still swap roles, so BgmName has no value
  // while the old music fades out.
  RequestBgm(std::nullopt, 0, false, fadeDuration, 0, 0, false);
}

void SoundManager::RequestBgm(const std::optional<std::string>& name, float volume, bool loop,
                              float fadeOutDuration, float fadeInDuration, float overlapDuration,
                              bool ignoreSame) {
  if (!clipManager) return;  // disposed
  if (ignoreSame && name == BgmName()) return;
  Channel& current = CurrentBgmChannel();
  // Only the UntilEnd value can be this low. The current music is left alone, and the new one is
  // requested paused until ManualUpdate releases it.
  if (overlapDuration <= OverlapDurationUntilEnd) {
    bgmReserved = true;
    overlapDuration = 0;
    fadeOutDuration = 0;
  } else {
    bgmReserved = false;
    if (current.Busy()) {
      current.Stop(fadeOutDuration, silenceDb);
    } else {
      // Nothing has to fade out, so the new music need not wait for it. A negative overlap stays
      // and becomes a pause: -1 gives a delay of 1 s.
      fadeOutDuration = 0;
      if (overlapDuration > 0) overlapDuration = 0;
    }
  }
  if (name && !name->empty()) {
    auto clip = clipManager->Load(*name, false);
    // The delay is the fade-out less the overlap: 0.5 and 0 start the new music after the old has
    // faded, while 2 and 2 start it at once for a full crossfade. Anything still fading on this
    // channel is cut.
    bgmChannels[nextBgmChannelIndex]->RequestPlay(clip, volume, bgmVolume + masterVolume, loop, 1,
                                                  fadeOutDuration - overlapDuration, fadeInDuration,
                                                  bgmReserved, silenceDb, false);
  }
  // From here the requested channel is the current one and the outgoing channel is next in line.
  nextBgmChannelIndex = 1 - nextBgmChannelIndex;
}

int SoundManager::PlaySe(const std::string& name, float volume, bool loop, bool stopSame,
                         float pitch, float delay, bool useNativeAudio) {
  if (!clipManager || IsRefused(seVolume, volume)) return kNoChannel;
  int free = -1;
  int earliest = -1;
  double earliestEnd = Channel::kNever;
  for (int i = 0; i < static_cast<int>(seChannels.size()); ++i) {
    Channel& c = *seChannels[i];
    if (c.Busy()) {
      // A channel already playing this name is taken even when an earlier one is free, so the
      // effect restarts instead of doubling.
      if (stopSame && c.ClipName() == name) {
        c.StopImmediately();
        free = i;
        break;
      }
      // The comparison is strict, so a loop, whose end is kNever, is not picked. If loops fill all
      // channels the request gets kNoChannel.
      if (c.EstimatedEndTime < earliestEnd) {
        earliest = i;
        earliestEnd = c.EstimatedEndTime;
      }
    } else if (free < 0) {
      free = i;
    }
  }
  const int chosen = free >= 0 ? free : earliest;
  if (chosen < 0) return kNoChannel;
  auto clip = clipManager->Load(name, useNativeAudio);
  seChannels[chosen]->RequestPlay(clip, volume, seVolume + masterVolume, loop, pitch, delay, 0,
                                  false, silenceDb, useNativeAudio);
  return chosen;
}

void SoundManager::SetSePitch(int channelIndex, float pitch) {
  // kNoChannel is negative and fails this test, so a result of PlaySe can be passed on unchecked.
  if (IsSeIndex(channelIndex)) seChannels[channelIndex]->SetPitch(pitch);
}

void SoundManager::SetSeVolume(int channelIndex, float volume) {
  if (IsSeIndex(channelIndex)) seChannels[channelIndex]->SetVolume(volume);
}

void SoundManager::StopSe(int channelIndex, float fadeDuration) {
  if (IsSeIndex(channelIndex)) seChannels[channelIndex]->Stop(fadeDuration, silenceDb);
}

void SoundManager::StopSe(const std::string& name, float fadeDuration) {
  for (auto& c : seChannels)
    if (c->ClipName() == name) c->Stop(fadeDuration, silenceDb);
}

void SoundManager::StopAllLoopSe() {
  for (auto& c : seChannels)
    if (c->Looping()) c->StopImmediately();
}

void SoundManager::StopAllSe() {
  for (auto& c : seChannels) c->StopImmediately();
}

void SoundManager::StopAll(bool immediately) {
  // Even a fade of 0 ends the music only at the next update; the effects stop within this call.
  RequestBgm(std::nullopt, 0, false, immediately ? 0 : 0.5f, 0, 0, false);
  StopAllSe();
}

void SoundManager::ManualUpdate(float deltaTime) {
  if (!clipManager) return;
  // The cache goes first, so a clip it completes now can start in the same update.
  clipManager->ManualUpdate(deltaTime);
  for (auto& c : seChannels) c->ManualUpdate(deltaTime, masterVolume + seVolume, silenceDb);
  for (auto& c : bgmChannels) c->ManualUpdate(deltaTime, masterVolume + bgmVolume, silenceDb);
  // After the swap in RequestBgm the next channel is the outgoing one. The reserved music is
  // released only once that is idle, and as the channels have already been updated, it starts one
  // update later.
  if (bgmReserved && !bgmChannels[nextBgmChannelIndex]->Busy()) {
    CurrentBgmChannel().EndPause();
    bgmReserved = false;
  }
}

void SoundManager::Preload(const std::vector<std::string>& names, bool useNativeAudio) {
  for (const auto& name : names) Preload(name, useNativeAudio);
}

void SoundManager::Preload(const std::string& name, bool useNativeAudio) {
  if (clipManager) clipManager->Load(name, useNativeAudio);
}

void SoundManager::UnloadUnused() {
  if (clipManager) clipManager->UnloadUnused();
}

bool SoundManager::IsClipLoading(const std::string& name) const {
  return clipManager && clipManager->IsLoading(name);
}

bool SoundManager::IsAnyClipLoading(const std::vector<std::string>& names) const {
  for (const auto& name : names)
    if (IsClipLoading(name)) return true;
  return false;
}

void SoundManager::Dispose() {
  // The channels give back their clip references before the cache goes. A second call finds them
  // empty and does nothing; the null check covers a call before Awake.
  for (auto& c : bgmChannels)
    if (c) c->Dispose();
  for (auto& c : seChannels) c->Dispose();
  if (clipManager) clipManager->Dispose();
  clipManager.reset();
}

}  // namespace lump
