#pragma once
// Assets are shared, loaded-once resources: data assets, meshes, materials,
// textures, clips. Fields hold them as std::shared_ptr<T>.

#include <string>
#include "platform/core/type_name.h"

#include "platform/core/field.h"

namespace lump {

class ResourceStore;

class Asset {
 public:
  virtual ~Asset() = default;
  // The path it was loaded from, relative to the assets folder ("" if made in code).
  const std::string& AssetPath() const { return _assetPath; }
  void SetAssetPath(std::string path) { _assetPath = std::move(path); }

 private:
  std::string _assetPath;
};

// A data asset authored as JSON with a "type" and its reflected fields:
//   { "type": "LevelListScriptableObject", "_levels": [ ... ] }
class ScriptableObject : public Asset {
 public:
  virtual const char* GetTypeName() const = 0;
  virtual void Reflect(FieldVisitor&) {}
  // Checked once its fields are read: a non-empty answer fails the load with
  // that message, so data the game cannot play stops it at start.
  virtual std::string Problem(ResourceStore&) const { return {}; }
};

// Declares the registry name of a data asset type.
#define LUMP_SCRIPTABLE_OBJECT(Type) LUMP_DECLARE_TYPE_NAME(Type)

}  // namespace lump
