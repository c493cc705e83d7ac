/*
 * Keeps clip records in a map by name and in a list ranked by last request; both hold the same
 * records, and each record knows its own place in the list. Load enters a new record in both with
 * its request started, and ManualUpdate turns finished requests into clips or failures, then trims
 * the list from the back. Trimming, UnloadUnused and TryUnload share one test, no references and
 * not loading, and end in Unload, which takes the record out of both collections before disposing
 * it. Dispose skips that test and drops everything.
 */
#include "audio/clip_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/assets/asset.h"
#include "platform/core/log.h"

namespace lump {

namespace {

// The asset's type as a developer knows it ("Texture2D", a data asset's name).
std::string TypeNameOf(const Asset& asset) {
  if (auto* data = dynamic_cast<const ScriptableObject*>(&asset)) return data->GetTypeName();
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below, which also accepts the
  // null of a failure.
  char* demangled = abi::__cxa_demangle(typeid(asset).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(asset).name();
  std::free(demangled);
  if (name.rfind("lump::", 0) == 0) name.erase(0, 6);
  return name;
}

}  // namespace

SoundManager::Clip::Clip(std::shared_ptr<ClipLoad> loadRequest, std::string name,
                         bool useNativeAudio)
    : Name(std::move(name)), loadRequest(std::move(loadRequest)), useNativeAudio(useNativeAudio) {}

void SoundManager::Clip::ManualUpdate(float, Log& log) {
  if (!Loading() || !loadRequest || !loadRequest->IsDone()) return;
  const std::shared_ptr<Asset> asset = loadRequest->LoadedAsset();
  std::string failure;
  if (!asset) {
    failure = "can't load asset name=" + Name;
    // What went wrong, for whoever mends the file.
    if (!loadRequest->Error().empty()) failure += " (" + loadRequest->Error() + ")";
  } else if (auto clip = std::dynamic_pointer_cast<lump::AudioClip>(asset)) {
    audioClip = std::move(clip);
    return;
  } else {
    failure = "the asset is not AudioClip type=" + TypeNameOf(*asset);
  }
  // Setting this ends Loading(), so later updates return at the top and the failure isn't logged
  // again.
  Exception = failure;
  log.Error("[SoundManager.Clip] " + failure);
}

void SoundManager::Clip::Dispose(const UnloadClipAsset& unload) {
  // The store forgets the clip; its samples go with the last holder, so a
  // channel still playing this record keeps them until it lets go.
  if (loadRequest && loadRequest->IsDone() && loadRequest->LoadedAsset() && unload)
    unload(loadRequest->LoadedAsset()->AssetPath());
  // Without its request a record that was still loading can no longer complete; a loaded one keeps
  // its audioClip.
  loadRequest.reset();
}

SoundManager::ClipManager::ClipManager(std::string rootPath, int cacheSize, StartClipLoad startLoad,
                                       UnloadClipAsset unload, Log& log)
    : cacheSize(cacheSize),
      rootPath(std::move(rootPath)),
      startLoad(std::move(startLoad)),
      unload(std::move(unload)),
      log(log) {
  // The parameter of the same name was moved from above, so the member has to be named through
  // `this`. An empty root gets no slash: "sounds" loads "sounds/Pop", "" loads "Pop".
  if (!this->rootPath.empty()) this->rootPath += "/";
}

std::shared_ptr<SoundManager::Clip> SoundManager::ClipManager::Load(const std::string& name,
                                                                    bool useNativeAudio) {
  if (auto it = clips.find(name); it != clips.end()) {
    // splice moves the node without invalidating iterators, so the record's ListNode stays right.
    rankedClips.splice(rankedClips.begin(), rankedClips, it->second->ListNode);
    return it->second;
  }
  auto clip = std::make_shared<Clip>(startLoad(rootPath + name), name, useNativeAudio);
  clips.emplace(name, clip);
  rankedClips.push_front(clip);
  clip->ListNode = rankedClips.begin();
  return clip;
}

void SoundManager::ClipManager::ManualUpdate(float deltaTime) {
  // Loads complete before the trimming, so a clip whose request has just finished can be evicted
  // in this same update.
  for (auto& clip : rankedClips) clip->ManualUpdate(deltaTime, log);
  if (rankedClips.empty()) return;
  // From the least recently asked for, while over capacity.
  auto node = std::prev(rankedClips.end());
  // With capacity 2 and the ranking c b a, all loaded and unreferenced, a goes and the loop ends
  // at size 2. If a is referenced it is passed over and b goes instead; if nothing can go, the
  // loop stops at the front.
  while (static_cast<int>(rankedClips.size()) > cacheSize) {
    const bool atFront = node == rankedClips.begin();
    // Taken before Unload, which erases the node.
    auto before = atFront ? rankedClips.end() : std::prev(node);
    Clip& clip = **node;
    if (clip.ReferenceCount() <= 0 && !clip.Loading()) Unload(clip);
    if (atFront) break;
    node = before;
  }
}

void SoundManager::ClipManager::UnloadUnused() {
  for (auto node = rankedClips.begin(); node != rankedClips.end();) {
    // Steps on first, since Unload erases the node the clip came from.
    Clip& clip = **node++;
    if (clip.ReferenceCount() <= 0 && !clip.Loading()) Unload(clip);
  }
}

void SoundManager::ClipManager::TryUnload(const std::string& name) {
  auto it = clips.find(name);
  if (it == clips.end()) return;
  Clip& clip = *it->second;
  clip.Release();
  if (clip.ReferenceCount() <= 0 && !clip.Loading()) Unload(clip);
}

bool SoundManager::ClipManager::IsLoading(const std::string& name) const {
  auto it = clips.find(name);
  return it != clips.end() && it->second->Loading();
}

float SoundManager::ClipManager::GetClipLength(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? 0 : it->second->Length();
}

void SoundManager::ClipManager::Unload(Clip& clip) {
  // Keeps the record alive until both collections let go of it.
  std::shared_ptr<Clip> keep = *clip.ListNode;
  rankedClips.erase(clip.ListNode);
  clips.erase(clip.Name);
  keep->Dispose(unload);
}

void SoundManager::ClipManager::Dispose() {
  for (auto& clip : rankedClips) clip->Dispose(unload);
  rankedClips.clear();
  clips.clear();
}

std::vector<std::string> SoundManager::ClipManager::RankedNames() const {
  std::vector<std::string> names;
  for (auto& clip : rankedClips) names.push_back(clip->Name);
  return names;
}

}  // namespace lump
