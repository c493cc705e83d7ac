#include "platform/assets/resource_store.h"

#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/json_fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace lump {

using json_fields::Json;

namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Extension(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return std::string(path.substr(dot));
}

Json ParseJson(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw AssetError(file + ": not valid JSON: " + e.what());
  }
}

}  // namespace

// Builds the template (or scene) objects of one file in two passes: first
// every object and component, so that references can point anywhere in the
// file; then every component's fields.
class PrefabBuilder {
 public:
  PrefabBuilder(ResourceStore& store, std::string file) : _store(store), _file(std::move(file)) {}

  // A prefab file: one root object.
  GameObject& BuildTemplate(const Json& json) {
    BuildAllOrNothing([&] { BuildObject(json, nullptr, ""); });
    return *_roots.front();
  }

  // A scene file: {"objects": [...]}; references name the root first.
  std::vector<GameObject*> BuildScene(const Json& json) {
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
      throw AssetError(_file + ": a scene needs an \"objects\" array");
    _sceneRefs = true;
    BuildAllOrNothing([&] {
      for (const Json& o : json["objects"]) BuildObject(o, nullptr, "");
    });
    return _roots;
  }

 private:
  // Runs `build`, then sets every field; a failed load leaves nothing half-built behind.
  template <class Build>
  void BuildAllOrNothing(Build&& build) {
    try {
      build();
      SetFields();
    } catch (...) {
      for (GameObject* r : _roots) _store._world.DestroyImmediate(*r);
      _roots.clear();
      throw;
    }
  }

  struct PendingFields {
    Component* component;
    const Json* json;
    std::string objectPath;
  };

  [[noreturn]] void Fail(const std::string& objectPath, const std::string& what) const {
    throw AssetError(_file + ": " + (objectPath.empty() ? "(root)" : objectPath) + ": " + what);
  }

  template <class T>
  void ReadObjectValue(const Json& json, const char* key, T& out, const std::string& path) {
    if (!json.contains(key)) return;
    try {
      json_fields::Read(json[key], MakeFieldValue(out), {});
    } catch (const json_fields::FieldError& e) {
      Fail(path, std::string("field '") + key + e.where + "': " + e.what());
    }
  }

  GameObject& BuildObject(const Json& json, Transform* parent, const std::string& parentPath) {
    if (!json.is_object())
      Fail(parentPath, std::string("expected an object, got ") + json_fields::KindName(json));
    std::string name = json.value("name", std::string());
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto it = json.begin(); it != json.end(); ++it) {
      static const char* kKeys[] = {"name",  "tag",        "active",   "position", "rotation",
                                    "scale", "components", "children", "prefab"};
      if (std::none_of(std::begin(kKeys), std::end(kKeys),
                       [&](const char* k) { return it.key() == k; }))
        Fail(path, "unknown key '" + it.key() + "'");
    }

    World& world = _store._world;
    GameObject* go;
    if (json.contains("prefab")) {
      if (!json["prefab"].is_string()) Fail(path, "field 'prefab': expected a path string");
      // An unnamed nested prefab takes its name from the prefab, known only once it has loaded.
      GameObject& base =
          LoadNested(json["prefab"].get<std::string>(), name.empty() ? parentPath : path);
      go = &world.CloneAsTemplate(base, parent);
      if (name.empty()) path = parentPath.empty() ? base.Name() : parentPath + "/" + base.Name();
    } else {
      go = &world.CreateTemplate(name, parent);
    }
    if (!parent) _roots.push_back(go);
    if (json.contains("name")) {
      std::string n;
      ReadObjectValue(json, "name", n, path);
      go->SetName(n);
    }
    std::string tag = go->Tag();
    bool active = go->ActiveSelf();
    Vector3 position = go->transform().LocalPosition(), scale = go->transform().LocalScale();
    Quaternion rotation = go->transform().LocalRotation();
    ReadObjectValue(json, "tag", tag, path);
    ReadObjectValue(json, "active", active, path);
    ReadObjectValue(json, "position", position, path);
    ReadObjectValue(json, "rotation", rotation, path);
    ReadObjectValue(json, "scale", scale, path);
    go->SetTag(tag);
    go->SetActive(active);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalRotation(rotation);
    go->transform().SetLocalScale(scale);

    if (json.contains("components")) AddComponents(json["components"], *go, path);
    if (json.contains("children")) {
      if (!json["children"].is_array()) Fail(path, "field 'children': expected an array");
      for (const Json& child : json["children"]) BuildObject(child, &go->transform(), path);
    }
    return *go;
  }

  void AddComponents(const Json& list, GameObject& go, const std::string& path) {
    if (!list.is_array()) Fail(path, "field 'components': expected an array");
    for (const Json& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(path, "each component needs a \"type\" string");
      std::string type = c["type"].get<std::string>();
      const ComponentRegistry::ComponentFactory* factory = _store._registry.FindComponent(type);
      if (!factory) Fail(path, "unknown component type '" + type + "'");
      _pending.push_back({&(*factory)(go), &c, path});
    }
  }

  GameObject& LoadNested(const std::string& prefabPath, const std::string& objectPath) {
    try {
      return _store.LoadTemplate(prefabPath);
    } catch (const AssetError& e) {
      Fail(objectPath, std::string("in prefab: ") + e.what());
    }
  }

  // "enabled": false authors a behaviour that starts switched off. Engine
  // components with a flag of their own (colliders) reflect it as a field.
  void ReadEnabledFlag(Json& values, Component& component, const FieldList& fields,
                       const std::string& objectPath) {
    if (!values.contains("enabled")) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour && fields.Find("enabled")) return;
    std::string field = std::string(component.GetTypeName()) + " field 'enabled': ";
    if (!behaviour) Fail(objectPath, field + "this component has no enabled flag");
    if (!values["enabled"].is_boolean())
      Fail(objectPath,
           field + "expected a boolean, got " + json_fields::KindName(values["enabled"]));
    behaviour->SetEnabled(values["enabled"].get<bool>());
    values.erase("enabled");
  }

  void SetFields() {
    for (const PendingFields& p : _pending) {
      FieldList fields;
      p.component->Reflect(fields);
      Json values = *p.json;
      values.erase("type");
      ReadEnabledFlag(values, *p.component, fields, p.objectPath);
      try {
        json_fields::ReadFields(values, fields, Resolver(), false);
      } catch (const json_fields::FieldError& e) {
        Fail(p.objectPath, std::string(p.component->GetTypeName()) + " field '" +
                               e.where.substr(1) + "': " + e.what());
      }
    }
  }

  // ---- references -------------------------------------------------------------

  json_fields::Resolver Resolver() {
    json_fields::Resolver r;
    r.ref = [this](const std::string& path, const RefInfo& info) { return ResolveRef(path, info); };
    r.prefab = [this](const std::string& path, const RefInfo& info) {
      GameObject* root;
      try {
        root = &_store.LoadTemplate(path);
      } catch (const AssetError& e) {
        throw json_fields::FieldError("", e.what());
      }
      return Pick(*root, "", info, "prefab \"" + path + "\"");
    };
    r.asset = [this](const std::string& path) {
      try {
        return _store.LoadAsset(path);
      } catch (const AssetError& e) {
        throw json_fields::FieldError("", e.what());
      }
    };
    return r;
  }

  // "Child/Grandchild#Type": the object at the path from the file's root
  // (for scenes, the first name picks the root), then its component of that
  // type; without "#Type", the object or its one component the field takes.
  Object* ResolveRef(const std::string& ref, const RefInfo& info) {
    size_t hash = ref.find('#');
    std::string objectPath = ref.substr(0, hash);
    std::string type = hash == std::string::npos ? "" : ref.substr(hash + 1);
    GameObject* target = nullptr;
    if (_sceneRefs) {
      std::string rootName = objectPath.substr(0, objectPath.find('/'));
      std::string rest =
          objectPath.size() > rootName.size() ? objectPath.substr(rootName.size() + 1) : "";
      for (GameObject* r : _roots)
        if (r->Name() == rootName) {
          Transform* t = r->transform().Find(rest);
          target = t ? &t->gameObject() : nullptr;
          break;
        }
    } else {
      Transform* t = _roots.front()->transform().Find(objectPath);
      target = t ? &t->gameObject() : nullptr;
    }
    if (!target)
      throw json_fields::FieldError("", "reference \"" + ref + "\": no object at that path");
    return Pick(*target, type, info, "reference \"" + ref + "\"");
  }

  static Object* Pick(GameObject& go, const std::string& type, const RefInfo& info,
                      const std::string& what) {
    if (type.empty() && info.accepts(&go)) return &go;
    for (int i = 0; i < go.ComponentCount(); ++i) {
      Component& c = go.ComponentAt(i);
      if ((type.empty() || type == c.GetTypeName()) && info.accepts(&c)) return &c;
    }
    std::string want = type.empty() ? std::string(info.typeName) : type;
    throw json_fields::FieldError("", what + ": no " + want + " there that this field can hold");
  }

  ResourceStore& _store;
  std::string _file;
  bool _sceneRefs = false;
  std::vector<GameObject*> _roots;
  std::vector<PendingFields> _pending;
};

// ---- the store ------------------------------------------------------------------

ResourceStore::ResourceStore(World& world, std::string root, const ComponentRegistry& registry)
    : _world(world), _root(std::move(root)), _registry(registry) {
  if (!_root.empty() && _root.back() == '/') _root.pop_back();
}

ResourceStore::~ResourceStore() = default;

std::string ResourceStore::Resolve(std::string_view path) const {
  std::string p(path);
  bool climbs = p.find("..") != std::string::npos &&
                (p == ".." || p.rfind("../", 0) == 0 || p.find("/../") != std::string::npos ||
                 (p.size() >= 3 && p.compare(p.size() - 3, 3, "/..") == 0));
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos || climbs ||
      p.find('\0') != std::string::npos)
    throw AssetError(p + ": not a path inside the assets folder");
  if (!Extension(p).empty()) return p;
  // Resource names leave out the extension: find the one file that fits.
  for (const char* ext : {".json", ".png", ".wav", ".ogg", ".mesh", ".bin"})
    if (IsFile(_root + "/" + p + ext)) return p + ext;
  return p + ".json";
}

std::string ResourceStore::ReadFile(std::string_view path) const {
  std::string file = Resolve(path);
  std::ifstream in(_root + "/" + file, std::ios::binary);
  if (!in) throw AssetError(file + ": missing file (looked in " + _root + ")");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

GameObject& ResourceStore::LoadTemplate(std::string_view path) {
  std::string file = Resolve(path);
  if (auto it = _templates.find(file); it != _templates.end() && it->second) return *it->second;
  if (std::find(_loadingTemplates.begin(), _loadingTemplates.end(), file) !=
      _loadingTemplates.end())
    throw AssetError(file + ": prefab includes itself");
  _loadingTemplates.push_back(file);
  struct PopOnExit {
    std::vector<std::string>& v;
    ~PopOnExit() { v.pop_back(); }
  } pop{_loadingTemplates};
  Json json = ParseJson(ReadFile(file), file);
  GameObject& root = PrefabBuilder(*this, file).BuildTemplate(json);
  _templates[file] = Ref<GameObject>(root);
  return root;
}

bool ResourceStore::TryLoadTemplate(std::string_view path, GameObject*& out) {
  try {
    out = &LoadTemplate(path);
    return true;
  } catch (const AssetError& e) {
    _world.Log().Error(e.what());
    out = nullptr;
    return false;
  }
}

std::shared_ptr<Asset> ResourceStore::LoadAsset(std::string_view path) {
  std::string file = Resolve(path);
  if (auto it = _assets.find(file); it != _assets.end()) return it->second;
  std::string bytes = ReadFile(file);
  std::shared_ptr<Asset> asset;
  std::string ext = Extension(file);
  if (const auto* loader = _registry.FindExtensionLoader(ext)) {
    asset = (*loader)(bytes, file, *this);
  } else if (ext == ".json") {
    Json json = ParseJson(bytes, file);
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
      throw AssetError(file + ": an asset file needs a \"type\" string");
    std::string type = json["type"].get<std::string>();
    if (const auto* jsonLoader = _registry.FindJsonLoader(type)) {
      asset = (*jsonLoader)(bytes, file, *this);
    } else if (const auto* factory = _registry.FindDataAsset(type)) {
      std::shared_ptr<ScriptableObject> data = (*factory)();
      FieldList fields;
      data->Reflect(fields);
      json.erase("type");
      json_fields::Resolver r;
      r.asset = [this](const std::string& p) {
        try {
          return LoadAsset(p);
        } catch (const AssetError& e) {
          throw json_fields::FieldError("", e.what());
        }
      };
      r.prefab = [this](const std::string& p, const RefInfo& info) -> Object* {
        GameObject* root;
        try {
          root = &LoadTemplate(p);
        } catch (const AssetError& e) {
          throw json_fields::FieldError("", e.what());
        }
        if (info.accepts(root)) return root;
        for (int i = 0; i < root->ComponentCount(); ++i)
          if (info.accepts(&root->ComponentAt(i))) return &root->ComponentAt(i);
        throw json_fields::FieldError(
            "", "prefab \"" + p + "\": nothing there that this field can hold");
      };
      r.ref = [](const std::string&, const RefInfo&) -> Object* {
        throw json_fields::FieldError(
            "", "data assets cannot hold {\"ref\"} references; use {\"prefab\"}");
      };
      try {
        json_fields::ReadFields(json, fields, r, false);
      } catch (const json_fields::FieldError& e) {
        throw AssetError(file + ": " + type + " field '" + e.where.substr(1) + "': " + e.what());
      }
      asset = data;
    } else {
      throw AssetError(file + ": unknown asset type '" + type + "'");
    }
  } else {
    throw AssetError(file + ": no loader for '" + ext + "' files");
  }
  asset->SetAssetPath(file);
  _assets[file] = asset;
  return asset;
}

std::shared_ptr<AsyncLoad> ResourceStore::LoadAssetAsync(std::string_view path) {
  auto load = std::make_shared<AsyncLoad>();
  load->path = std::string(path);
  _pending.push_back(load);
  return load;
}

void ResourceStore::OnFrameStart() {
  // Requests made during the previous frame complete now, on the main thread.
  std::vector<std::shared_ptr<AsyncLoad>> due;
  due.swap(_pending);
  for (auto& load : due) {
    try {
      load->asset = LoadAsset(load->path);
    } catch (const AssetError& e) {
      load->error = e.what();
    }
    load->_done = true;
  }
}

void ResourceStore::Unload(std::string_view path) {
  std::string file = Resolve(path);
  if (auto it = _assets.find(file); it != _assets.end()) _assets.erase(it);
  if (auto it = _templates.find(file); it != _templates.end()) {
    if (GameObject* t = it->second.Get()) _world.DestroyImmediate(*t);
    _templates.erase(it);
  }
}

std::vector<GameObject*> ResourceStore::LoadScene(std::string_view path) {
  std::string file = Resolve(path);
  Json json = ParseJson(ReadFile(file), file);
  std::vector<GameObject*> roots = PrefabBuilder(*this, file).BuildScene(json);
  for (GameObject* r : roots) _world.BringToLife(*r);
  return roots;
}

}  // namespace lump
