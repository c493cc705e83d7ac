#pragma once
// Builds the objects of one prefab or scene file (see docs/assets.md):
// every object and component first, so that references can point anywhere
// in the file, then every component's fields. All or nothing: a failure
// throws AssetError naming the file, the object path and the field, and
// leaves nothing half-built in the world. Internal to platform/assets.

#include <string>
#include <vector>

#include "platform/assets/json_fields.h"

namespace lump {

class GameObject;
class ResourceStore;

// A prefab file: one root object, built as a template.
GameObject& BuildPrefab(ResourceStore& store, const std::string& file,
                        const json_fields::Json& json);
// A scene file: {"objects": [...]}, built as templates for the caller to bring to life.
std::vector<GameObject*> BuildSceneObjects(ResourceStore& store, const std::string& file,
                                           const json_fields::Json& json);

}  // namespace lump
