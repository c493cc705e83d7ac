#pragma once
// The sound manager's clip cache: clips by name, loaded asynchronously the
// first time a name is asked for, shared by reference count among the
// playback channels, ranked by how recently they were asked for, and
// unloaded from the least recent end while the cache holds more than its
// capacity. Referenced and still-loading clips are never unloaded, so the
// cache may stay above capacity.
//
// Records are shared: a channel keeps its record alive even after the cache
// let go of it (a TryUnload past the references), so nothing is freed under
// a playing sound.

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/assets/asset.h"
#include "platform/audio/audio_clip.h"

namespace lump {

class Log;

// A clip's load as the cache sees it: in the game, the resource store's
// asynchronous load (the clip decodes on the store's loader thread).
class ClipLoad {
 public:
  virtual ~ClipLoad() = default;
  virtual bool IsDone() const = 0;
  // Set when done and loaded.
  virtual std::shared_ptr<Asset> LoadedAsset() const = 0;
  // Set when done and it failed.
  virtual std::string Error() const = 0;
};

// Starts the asynchronous load of the asset at `path`; forgets a loaded one.
using StartClipLoad = std::function<std::shared_ptr<ClipLoad>(const std::string& path)>;
using UnloadClipAsset = std::function<void(const std::string& path)>;

class SoundManager::Clip {
 public:
  Clip(std::shared_ptr<ClipLoad> loadRequest, std::string name, bool useNativeAudio);

  void Refer() { ++referenceCount; }
  void Release() { --referenceCount; }
  // Completes the load once its request is done; a failure is logged once.
  void ManualUpdate(float deltaTime, Log& log);
  // Unloads the loaded asset through `unload` (the resource store).
  void Dispose(const UnloadClipAsset& unload);

  // Neither loaded nor failed.
  bool Loading() const { return !audioClip && !Exception; }
  bool Referenced() const { return referenceCount > 0; }
  int ReferenceCount() const { return referenceCount; }
  // Seconds; 0 until loaded.
  float Length() const { return audioClip ? audioClip->Length() : 0; }
  const std::shared_ptr<lump::AudioClip>& LoadedClip() const { return audioClip; }

  const std::string Name;
  std::optional<std::string> Exception;  // the failure message
  std::list<std::shared_ptr<Clip>>::iterator ListNode;

 private:
  int referenceCount = 0;
  std::shared_ptr<ClipLoad> loadRequest;
  bool useNativeAudio;
  std::shared_ptr<lump::AudioClip> audioClip;
};

class SoundManager::ClipManager {
 public:
  ClipManager(std::string rootPath, int cacheSize, StartClipLoad startLoad, UnloadClipAsset unload,
              Log& log);

  // The record for `name`, created and loading if it was not cached; moves
  // it to the front. Never adds a reference.
  std::shared_ptr<Clip> Load(const std::string& name, bool useNativeAudio);
  void ManualUpdate(float deltaTime);
  void UnloadUnused();
  void TryUnload(const std::string& name);
  bool IsLoading(const std::string& name) const;
  float GetClipLength(const std::string& name) const;
  int Count() const { return static_cast<int>(clips.size()); }
  void Dispose();

  // Names from the most recently asked for to the least.
  std::vector<std::string> RankedNames() const;

 private:
  void Unload(Clip& clip);

  std::map<std::string, std::shared_ptr<Clip>, std::less<>> clips;
  std::list<std::shared_ptr<Clip>> rankedClips;
  int cacheSize;
  std::string rootPath;
  StartClipLoad startLoad;
  UnloadClipAsset unload;
  Log& log;
};

}  // namespace lump
