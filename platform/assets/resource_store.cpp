/*
 * Turns paths under one root folder into cached templates and assets, or into live scene objects.
 * Each kind of load starts with Resolve, whose result is the key of both caches. An asset load has
 * two halves: DecodeFile reads and decodes without touching the caches, then FinishFile builds the
 * asset and stores it. LoadAsset runs them back to back, while AsyncLoads receives both as
 * callbacks. Templates and scenes go through ParseJson to the prefab builder instead.
 */
#include "platform/assets/resource_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/assets/async_loads.h"
#include "platform/assets/json_fields.h"
#include "platform/assets/loaded_file.h"
#include "platform/assets/prefab_builder.h"
#include "platform/assets/reference_resolver.h"
#include "platform/core/behaviour.h"
#include "platform/core/file_read.h"
#include "platform/core/json_depth.h"
#include "platform/core/printable.h"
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
  // A dot before the last slash belongs to a folder: "v1.2/Tap" has no extension, while
  // "v1.2/Tap.json" gives ".json", dot included.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return std::string(path.substr(dot));
}

// No asset comes near this; a bigger file is not one of ours.
constexpr std::size_t kMaxAssetBytes = 256u << 20;

Json ParseJson(const std::string& text, const std::string& file) {
  if (const std::size_t at = FindBinaryByte(text); at != std::string::npos)
    throw AssetError(file + ": binary data, not JSON text (byte " + std::to_string(at) + ")");
  if (const std::size_t at = FindTooDeepJson(text); at != std::string::npos)
    throw AssetError(file + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels (byte " + std::to_string(at) + ")");
  if (const std::size_t at = FindOverflowingJsonNumber(text); at != std::string::npos)
    throw AssetError(file + ": a number too large for a double (byte " + std::to_string(at) + ")");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw AssetError(file + ": not valid JSON: " + Printable(e.what()));
  }
}

}  // namespace

// ---- the store ------------------------------------------------------------------

ResourceStore::ResourceStore(World& world, std::string root, const ComponentRegistry& registry)
    : _world(world),
      _root(std::move(root)),
      _registry(registry),
      _async(std::make_unique<AsyncLoads>([this](LoadedFile& f) { DecodeFile(f); },
                                          [this](LoadedFile& f) { return FinishFile(f); })) {
  if (!_root.empty() && _root.back() == '/') _root.pop_back();
}

ResourceStore::~ResourceStore() = default;

std::string ResourceStore::Resolve(std::string_view path) const {
  std::string p(path);
  // Only ".." as a whole path segment climbs: "a/../b" and "a/.." are refused, while a name such
  // as "a..b" passes.
  bool climbs = p.find("..") != std::string::npos &&
                (p == ".." || p.rfind("../", 0) == 0 || p.find("/../") != std::string::npos ||
                 (p.size() >= 3 && p.compare(p.size() - 3, 3, "/..") == 0));
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos || climbs ||
      p.find('\0') != std::string::npos)
    throw AssetError(Printable(p) + ": not a path inside the assets folder");
  // A path with an extension is not looked up here, so a missing file shows only when it is read.
  // Without one, the order of the list decides: with both Tap.png and Tap.wav present, "Tap" means
  // Tap.png.
  if (!Extension(p).empty()) return p;
  // Resource names leave out the extension: find the one file that fits.
  for (const char* ext : {".json", ".png", ".wav", ".ogg", ".mesh", ".bin"})
    if (IsFile(_root + "/" + p + ext)) return p + ext;
  return p + ".json";
}

std::string ResourceStore::ReadFile(std::string_view path) const {
  std::string file = Resolve(path);
  FileRead read = ReadRegularFile(_root + "/" + file, kMaxAssetBytes);
  if (!read.Ok())
    throw AssetError(Printable(file) + ": " + read.problem + " (looked in " + Printable(_root) +
                     ")");
  return std::move(read.bytes);
}

GameObject& ResourceStore::LoadTemplate(std::string_view path) {
  std::string file = Resolve(path);
  // The cached Ref empties when its object is destroyed, so a hit counts only while it still
  // points at one; otherwise the file is built again.
  if (auto it = _templates.find(file); it != _templates.end() && it->second) return *it->second;
  if (std::find(_loadingTemplates.begin(), _loadingTemplates.end(), file) !=
      _loadingTemplates.end())
    throw AssetError(file + ": prefab includes itself");
  // Each include nests a build on the stack; no authored chain comes near this.
  if (_loadingTemplates.size() >= kMaxPrefabNesting)
    throw AssetError(file + ": prefabs include each other more than " +
                     std::to_string(kMaxPrefabNesting) + " deep");
  _loadingTemplates.push_back(file);
  // The entry must come off on a throw as well as on return; otherwise the next attempt at this
  // file would be reported as a prefab including itself.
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
  LoadedFile loaded;
  loaded.file = file;
  DecodeFile(loaded);
  return FinishFile(loaded);
}

// Safe off the main thread: it reads the file and the registry, nothing else.
void ResourceStore::DecodeFile(LoadedFile& f) const {
  f.bytes = ReadFile(f.file);
  std::string ext = Extension(f.file);
  // A registered decoder consumes the raw bytes, which are then freed; the other kinds keep theirs
  // for FinishFile. JSON is parsed here only when no extension loader claims it.
  if ((f.decoder = _registry.FindDecoder(ext))) {
    f.decoded = f.decoder->decode(f.bytes, f.file);
    f.bytes = {};
  } else if (!_registry.FindExtensionLoader(ext) && ext == ".json") {
    f.json = std::make_shared<Json>(ParseJson(f.bytes, f.file));
  }
}

// On the main thread: the asset from a decoded file, cached. A load that
// finishes after the same file was loaded otherwise gets that asset.
std::shared_ptr<Asset> ResourceStore::FinishFile(LoadedFile& f) {
  if (auto it = _assets.find(f.file); it != _assets.end()) return it->second;
  const std::string& file = f.file;
  std::shared_ptr<Asset> asset;
  std::string ext = Extension(file);
  // The branches follow the order of DecodeFile: decoder, extension loader, then parsed JSON. The
  // two methods must change together, or a decoded file finds no branch to finish it.
  if (f.decoder) {
    asset = f.decoder->finish(std::move(f.decoded), file, *this);
  } else if (const auto* loader = _registry.FindExtensionLoader(ext)) {
    asset = (*loader)(f.bytes, file, *this);
  } else if (f.json) {
    asset = FromJson(f);
  } else {
    throw AssetError(file + ": no loader for '" + ext + "' files");
  }
  if (!asset) throw AssetError(file + ": its loader made no asset");
  asset->SetAssetPath(file);
  _assets[file] = asset;
  return asset;
}

// A data asset, or a JSON kind with its own loader ("Material").
std::shared_ptr<Asset> ResourceStore::FromJson(LoadedFile& f) {
  Json& json = *f.json;
  const std::string& file = f.file;
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    throw AssetError(file + ": an asset file needs a \"type\" string");
  std::string type = json["type"].get<std::string>();
  // A JSON loader takes the raw text, which is why DecodeFile keeps the bytes after parsing them.
  if (const auto* jsonLoader = _registry.FindJsonLoader(type))
    return (*jsonLoader)(f.bytes, file, *this);
  const auto* factory = _registry.FindDataAsset(type);
  if (!factory) throw AssetError(file + ": unknown asset type '" + type + "'");
  std::shared_ptr<ScriptableObject> data = (*factory)();
  FieldList fields;
  data->Reflect(fields);
  // The type has done its work in choosing the factory; ReadFields must get only the object's own
  // fields. This changes the parsed JSON in place.
  json.erase("type");
  try {
    json_fields::ReadFields(json, fields, ReferenceResolver(*this).Fields(), false);
  } catch (const json_fields::FieldError& e) {
    throw AssetError(file + ": " + type + " field '" + e.where.substr(1) + "': " + e.what());
  }
  if (const std::string problem = data->Problem(*this); !problem.empty())
    throw AssetError(file + ": " + type + ": " + problem);
  return data;
}

std::shared_ptr<AsyncLoad> ResourceStore::LoadAssetAsync(std::string_view path) {
  auto load = std::make_shared<AsyncLoad>();
  load->path = std::string(path);
  std::string file;
  try {
    file = Resolve(path);
  } catch (const AssetError& e) {
    // A bad path is settled like any other failure instead of thrown, so the caller gets a load to
    // poll and finds the message in its error.
    _async->Settle(load, nullptr, e.what());
    return load;
  }
  if (auto it = _assets.find(file); it != _assets.end())
    _async->Settle(load, it->second, "");
  else
    _async->Request(file, load);
  return load;
}

int ResourceStore::AsyncLoadsInFlight() const {
  return _async->InFlight();
}

void ResourceStore::OnFrameStart() {
  _async->Poll();
}

void ResourceStore::CompleteAsyncLoads() {
  for (;;) {
    // Polling comes before the test, so loads whose decoding has already ended complete without a
    // sleep.
    _async->Poll();
    if (_async->InFlight() == 0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void ResourceStore::Unload(std::string_view path) {
  std::string file = Resolve(path);
  if (auto it = _assets.find(file); it != _assets.end()) _assets.erase(it);
  if (auto it = _templates.find(file); it != _templates.end()) {
    // A template is destroyed along with its cache entry, which empties the Refs to it, whereas an
    // asset lives on with its holders.
    if (GameObject* t = it->second.Get()) _world.DestroyImmediate(*t);
    _templates.erase(it);
  }
}

std::vector<GameObject*> ResourceStore::LoadScene(std::string_view path) {
  std::string file = Resolve(path);
  Json json = ParseJson(ReadFile(file), file);
  std::vector<GameObject*> roots = BuildSceneObjects(*this, file, json);
  // Objects go live only after the whole file has been built, so a broken scene throws before any
  // of its objects does. Scenes are not cached: each call builds new objects.
  for (GameObject* r : roots) _world.BringToLife(*r);
  return roots;
}

}  // namespace lump
