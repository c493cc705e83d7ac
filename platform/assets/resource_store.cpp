#include "platform/assets/resource_store.h"

#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/json_fields.h"
#include "platform/assets/prefab_builder.h"
#include "platform/assets/reference_resolver.h"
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
  GameObject& root = BuildPrefab(*this, file, json);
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
      try {
        json_fields::ReadFields(json, fields, ReferenceResolver(*this).Fields(), false);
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
  std::vector<GameObject*> roots = BuildSceneObjects(*this, file, json);
  for (GameObject* r : roots) _world.BringToLife(*r);
  return roots;
}

}  // namespace lump
