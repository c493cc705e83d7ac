#pragma once
// Maps the type names written in prefab and data files to the C++ types.
// Each module registers its types once at start-up:
//   void RegisterPhysicsComponents(ComponentRegistry& r) {
//     r.RegisterComponent<Rigidbody>();
//     r.RegisterComponent<SphereCollider>();
//   }
// Binary and special JSON assets (textures, materials, meshes) register a
// loader by file extension or by JSON "type". A kind whose decoding is
// costly (clips) registers a decoder instead: a step that runs off the main
// thread and a step that finishes on it (see AssetDecoder).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/game_object.h"

namespace lump {

class ResourceStore;

// An asset kind loaded in two steps. `decode` turns the file's bytes into a
// decoded form; for asynchronous loads it runs on the store's loader thread
// (in the browser, in a slice of a frame), so it touches nothing shared and
// throws AssetError on bad input. `finish` turns the decoded form into the
// asset on the main thread (uploads, references to other assets); it may
// throw AssetError too. Synchronous loads run both at once.
struct AssetDecoder {
  std::function<std::shared_ptr<void>(const std::string& bytes, const std::string& path)> decode;
  std::function<std::shared_ptr<Asset>(std::shared_ptr<void> decoded, const std::string& path,
                                       ResourceStore& store)>
      finish;
};

class ComponentRegistry {
 public:
  using ComponentFactory = Component& (*)(GameObject&);
  using DataAssetFactory = std::shared_ptr<ScriptableObject> (*)();
  // Builds an asset from the file's bytes; throws AssetError on bad input.
  using AssetLoader = std::function<std::shared_ptr<Asset>(
      const std::string& bytes, const std::string& path, ResourceStore&)>;

  template <class T>
  void RegisterComponent() {
    _components[T::TypeName()] = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
  }
  template <class T>
  void RegisterScriptableObject() {
    _dataAssets[T::TypeName()] = []() -> std::shared_ptr<ScriptableObject> {
      return std::make_shared<T>();
    };
  }
  // For files ending in `extension` (".png").
  void RegisterExtensionLoader(std::string extension, AssetLoader loader) {
    _extensionLoaders[std::move(extension)] = std::move(loader);
  }
  // For files ending in `extension` (".wav") that decode off the main thread.
  void RegisterDecoder(std::string extension, AssetDecoder decoder) {
    _decoders[std::move(extension)] = std::move(decoder);
  }
  // For JSON files whose "type" is `type` but which are not data assets ("Material").
  void RegisterJsonLoader(std::string type, AssetLoader loader) {
    _jsonLoaders[std::move(type)] = std::move(loader);
  }

  const ComponentFactory* FindComponent(std::string_view type) const {
    return Find(_components, type);
  }
  const DataAssetFactory* FindDataAsset(std::string_view type) const {
    return Find(_dataAssets, type);
  }
  const AssetLoader* FindExtensionLoader(std::string_view ext) const {
    return Find(_extensionLoaders, ext);
  }
  const AssetLoader* FindJsonLoader(std::string_view type) const {
    return Find(_jsonLoaders, type);
  }
  const AssetDecoder* FindDecoder(std::string_view ext) const { return Find(_decoders, ext); }

  // The registered names, in name order (for checks over every type).
  std::vector<std::string> ComponentTypeNames() const { return Names(_components); }
  std::vector<std::string> DataAssetTypeNames() const { return Names(_dataAssets); }

 private:
  template <class Map>
  static const typename Map::mapped_type* Find(const Map& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
  template <class Map>
  static std::vector<std::string> Names(const Map& map) {
    std::vector<std::string> names;
    for (const auto& entry : map) names.push_back(entry.first);
    return names;
  }
  std::map<std::string, ComponentFactory, std::less<>> _components;
  std::map<std::string, DataAssetFactory, std::less<>> _dataAssets;
  std::map<std::string, AssetLoader, std::less<>> _extensionLoaders;
  std::map<std::string, AssetLoader, std::less<>> _jsonLoaders;
  std::map<std::string, AssetDecoder, std::less<>> _decoders;
};

}  // namespace lump
