/*
 * Gives the component registry what it needs to build render objects from data: six component
 * types, loaders for three file extensions and loaders for two JSON types. The loaders share one
 * signature, taking the file's bytes, its path for messages and the store, and handing back a
 * shared asset. Only the material loader uses the store, to fetch textures and to find the shader
 * folder. It also prepares the shader, so a material that loads has a shader whose sources were
 * found and whose instance layout fits.
 */
#include "platform/render/render_types.h"

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "platform/assets/resource_store.h"
#include "platform/render/camera.h"
#include "platform/render/half_float_texture_file.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/lod_group.h"
#include "platform/render/material.h"
#include "platform/render/mesh_file.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_library.h"

namespace lump {
namespace {

using Json = nlohmann::ordered_json;

// True for a regular file only: a missing path and a directory both give false. stat follows
// symbolic links, so a link to a file counts.
bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Decoding failures arrive as std::runtime_error and leave as AssetError with the same text.
std::shared_ptr<Asset> LoadPng(const std::string& bytes, const std::string& path, ResourceStore&) {
  try {
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    return std::make_shared<Texture2D>(Texture2D::DecodePng({data, bytes.size()}, path));
  } catch (const std::runtime_error& e) {
    throw AssetError(e.what());
  }
}

std::shared_ptr<Asset> LoadHalfFloatTexture(const std::string& bytes, const std::string& path,
                                            ResourceStore&) {
  return std::make_shared<Texture2D>(ReadHalfFloatTextureFile(bytes, path));
}

// The path goes to the reader so that its errors can name the file, as in "meshes/Truncated.mesh:
// truncated".
std::shared_ptr<Asset> LoadMeshFile(const std::string& bytes, const std::string& path,
                                    ResourceStore&) {
  return std::make_shared<Mesh>(ReadMeshFile(bytes, path));
}

// The "cells" of a finer Plane, 1 to kMaxPlaneCells.
int PlaneCells(const Json& cells, const std::string& path) {
  // The kind is tested first because get<int64_t> throws on a string, and 4.0 is refused as a
  // float. The range is tested in 64 bits, so 4294967297 is rejected instead of narrowing to 1.
  if (!cells.is_number_integer() || cells.get<int64_t>() < 1 ||
      cells.get<int64_t>() > Primitives::kMaxPlaneCells)
    throw AssetError(path + ": field 'cells' must be a whole number from 1 to " +
                     std::to_string(Primitives::kMaxPlaneCells) + ", got " + cells.dump());
  return cells.get<int>();
}

// {"type": "Mesh", "primitive": "Sphere"}; a Plane may add "cells": 64.
std::shared_ptr<Asset> LoadPrimitive(const std::string& bytes, const std::string& path,
                                     ResourceStore&) {
  Json json = Json::parse(bytes);  // the store has parsed it once already
  for (auto& [key, value] : json.items())
    if (key != "type" && key != "primitive" && key != "cells")
      throw AssetError(path + ": unknown field '" + key + "'");
  // contains comes first because operator[] on a missing key would insert a null. The pointer is
  // kept so the error below can quote the value, or say "nothing".
  const Json* primitive = json.contains("primitive") ? &json["primitive"] : nullptr;
  std::string name = primitive && primitive->is_string() ? primitive->get<std::string>() : "";
  if (json.contains("cells") && name != "Plane")
    throw AssetError(path + ": field 'cells' is only for a Plane");
  // "cells" has been tied to a Plane by now, so the first branch needs no name lookup. ByName
  // gives an empty optional for an unknown name.
  std::optional<Mesh> mesh = json.contains("cells")
                                 ? Primitives::Plane(PlaneCells(json["cells"], path))
                                 : Primitives::ByName(name);
  if (!mesh)
    throw AssetError(path + ": field 'primitive' must be one of " + Primitives::Names() + ", got " +
                     (primitive ? primitive->dump() : "nothing"));
  mesh->name = path;
  return std::make_shared<Mesh>(std::move(*mesh));
}

// Textures load through the store, so materials share them. A missing
// shader is reported here, with the material's file, rather than at the
// first draw.
std::shared_ptr<Asset> LoadMaterial(const std::string& bytes, const std::string& path,
                                    ResourceStore& store) {
  auto material = std::make_shared<Material>(ParseMaterial(
      bytes, path, [&](const std::string& texture) { return store.Load<Texture2D>(texture); }));
  const std::string& shader = material->Shader();
  // Tested ahead of the full load so that a misspelt shader name gets a short message saying where
  // it was looked for.
  if (!IsFile(store.Root() + "/shaders/" + shader + ".vert"))
    throw AssetError(path + ": field 'shader': no shader '" + shader + "' (looked for shaders/" +
                     shader + ".vert)");
  // Both stages and the instance layout, as every device reads them: a shader
  // the game cannot use fails here, at start, not at its first draw.
  try {
    // The library is a temporary and its result is dropped; only the exceptions matter. They are
    // wrapped below so the message starts with the material's path.
    ShaderLibrary(store.Root() + "/shaders").Get(shader);
  } catch (const std::exception& e) {
    throw AssetError(path + ": field 'shader': " + e.what());
  }
  return material;
}

}  // namespace

void RegisterRenderTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<MeshFilter>();
  registry.RegisterComponent<MeshRenderer>();
  registry.RegisterComponent<Camera>();
  registry.RegisterComponent<Light>();
  registry.RegisterComponent<LineRenderer>();
  registry.RegisterComponent<LodGroup>();
  registry.RegisterExtensionLoader(".png", LoadPng);
  registry.RegisterExtensionLoader(".mesh", LoadMeshFile);
  registry.RegisterExtensionLoader(".hft", LoadHalfFloatTexture);
  // Meshes have two routes: baked ".mesh" files above, and JSON files of type "Mesh" that name a
  // primitive.
  registry.RegisterJsonLoader("Material", LoadMaterial);
  registry.RegisterJsonLoader("Mesh", LoadPrimitive);
}

}  // namespace lump
