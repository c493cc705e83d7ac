#pragma once
// The resource store: everything under the assets folder, by path relative
// to it ("prefabs/Human.json", or "Levels/Level1" without the extension, as
// game code names resources). Loads are cached and shared until Unload.
//
// - Templates (prefabs): JSON object trees, kept as inactive template
//   objects that Instantiate copies. See docs/assets.md for the format.
// - Assets: data assets (JSON with a registered "type") and whatever the
//   registry has loaders for (textures, materials, meshes, clips).
// - Scenes: JSON files whose objects are built live into the world.
//
// Broken input throws AssetError with one message naming the file, the
// object path and the field; nothing is left half-built in the world.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_error.h"
#include "platform/assets/component_registry.h"
#include "platform/core/subsystem.h"

namespace lump {

class World;

// An asynchronous load, polled each frame until IsDone(). It is done at the
// start of a later frame, never inside the call that asked for it; its file
// is read and decoded off the main thread (see async_loads.h).
struct AsyncLoad {
  std::string path;
  std::shared_ptr<Asset> asset;  // set when done and it loaded
  std::string error;             // set when done and it failed
  bool IsDone() const { return _done; }

 private:
  friend class AsyncLoads;
  bool _done = false;
};

class AsyncLoads;
struct LoadedFile;

class ResourceStore final : public Subsystem {
 public:
  static constexpr ServiceSlot kServiceSlot = ServiceSlot::Assets;
  // How deep prefabs may include prefabs that include prefabs.
  static constexpr std::size_t kMaxPrefabNesting = 32;

  ResourceStore(World& world, std::string root, const ComponentRegistry& registry);
  ~ResourceStore() override;

  const std::string& Root() const { return _root; }
  const ComponentRegistry& Registry() const { return _registry; }

  GameObject& LoadTemplate(std::string_view path);
  // The same, but a failure is logged (once per call) and reported as false.
  bool TryLoadTemplate(std::string_view path, GameObject*& out);

  std::shared_ptr<Asset> LoadAsset(std::string_view path);
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    auto typed = std::dynamic_pointer_cast<T>(LoadAsset(path));
    if (!typed) throw AssetError(std::string(path) + ": not an asset of the expected type");
    return typed;
  }
  // Reads and decodes on the loader thread (in the browser, in slices of
  // frames) and completes on the main thread at the start of a later frame,
  // never inside this call; the main thread never waits on the file.
  // Requests for one file share one load; a cached asset completes at the
  // next frame start.
  std::shared_ptr<AsyncLoad> LoadAssetAsync(std::string_view path);
  // Asynchronous loads asked for and not yet done.
  int AsyncLoadsInFlight() const;
  // Waits for every asynchronous load in flight and completes it now. Only
  // for runs whose clock is game time rather than the wall clock (headless
  // runs and audio captures), where a load must take no game time.
  void CompleteAsyncLoads();
  // Forgets a cached template or asset; holders of an asset keep their copy.
  void Unload(std::string_view path);

  // Builds every object of a scene file into the world, live; returns the roots.
  std::vector<GameObject*> LoadScene(std::string_view path);

  // The file's bytes; throws AssetError when the path is unsafe or unreadable.
  std::string ReadFile(std::string_view path) const;
  // "Levels/Level1" -> "Levels/Level1.json" when only that exists; rejects
  // absolute paths and paths that climb out of the assets folder.
  std::string Resolve(std::string_view path) const;

  void OnFrameStart() override;

 private:
  friend class PrefabBuilder;
  void DecodeFile(LoadedFile& file) const;
  std::shared_ptr<Asset> FinishFile(LoadedFile& file);
  std::shared_ptr<Asset> FromJson(LoadedFile& file);

  World& _world;
  std::string _root;
  const ComponentRegistry& _registry;
  std::map<std::string, Ref<GameObject>, std::less<>> _templates;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> _assets;
  std::vector<std::string> _loadingTemplates;  // to report prefab cycles
  std::unique_ptr<AsyncLoads> _async;          // last: its thread ends before the rest goes
};

}  // namespace lump
