// The material file format: {"type": "Material", "shader": "lit",
// "properties": {"_BaseColor": [1, 0, 0, 1], "_Glossiness": 0.5,
// "_MainTex": {"asset": "textures/x.png"}}}.

#include <nlohmann/json.hpp>

#include "platform/assets/asset_error.h"

#include "platform/render/material.h"

namespace lump {
namespace {

using Json = nlohmann::ordered_json;

// Being noreturn lets the parsers below use it as a guard and carry on without a return after it.
[[noreturn]] void Fail(std::string_view file, const std::string& what) {
  throw AssetError(std::string(file) + ": " + what);
}

// Arrays of 2 to 4 numbers; missing components read as 0, except the fourth,
// which reads as 1 so that [r, g, b] is an opaque colour.
Vector4 ParseVector(const Json& value, std::string_view file, const std::string& key) {
  // The size is checked before the loop, which would otherwise write past the fourth component.
  if (value.size() < 2 || value.size() > 4)
    Fail(file,
         "property '" + key + "': expected 2 to 4 numbers, got " + std::to_string(value.size()));
  // [0.5, 0.25] becomes (0.5, 0.25, 0, 1): the loop overwrites only the components the file gives.
  Vector4 v{0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number())
      Fail(file, "property '" + key + "': element " + std::to_string(i) + " is not a number");
    v[static_cast<int>(i)] = value[i].get<float>();
  }
  return v;
}

void ParseTexture(Material& m, const Json& value, std::string_view file, const std::string& key,
                  const TextureResolver& resolve) {
  // The order of the tests matters: `value` is const, so looking up "asset" is valid only once
  // contains() has confirmed the key. The size test rejects extra keys beside it.
  if (value.size() != 1 || !value.contains("asset") || !value["asset"].is_string())
    Fail(file, "property '" + key + "': a texture is written {\"asset\": \"path.png\"}");
  std::string path = value["asset"].get<std::string>();
  std::shared_ptr<Texture2D> texture;
  // A resolver's exception is rethrown as an AssetError that keeps its message but adds the file
  // and property. An absent resolver counts as a texture that was not found.
  try {
    texture = resolve ? resolve(path) : nullptr;
  } catch (const std::exception& e) {
    Fail(file, "property '" + key + "': " + e.what());
  }
  if (!texture) Fail(file, "property '" + key + "': texture '" + path + "' not found");
  m.SetTexture(key, std::move(texture));
}

void ParseProperty(Material& m, const std::string& key, const Json& value, std::string_view file,
                   const TextureResolver& resolve) {
  // The JSON type alone picks the kind of value; the property's name plays no part. Colours take
  // the array path and are stored as vectors, which GetColor reads back as r, g, b, a. Strings,
  // booleans and null end in the error.
  if (value.is_number())
    m.SetFloat(key, value.get<float>());
  else if (value.is_array())
    m.SetVector(key, ParseVector(value, file, key));
  else if (value.is_object())
    ParseTexture(m, value, file, key, resolve);
  else
    Fail(file, "property '" + key +
                   "': expected a number, an array of numbers or {\"asset\": ...}, got " +
                   value.type_name());
}

}  // namespace

Material ParseMaterial(std::string_view jsonText, std::string_view file,
                       const TextureResolver& resolveTexture) {
  // The false turns off the parser's exceptions: bad syntax yields a discarded value, which is
  // then reported with the file's name.
  Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) Fail(file, "not valid JSON");
  if (!root.is_object()) Fail(file, "a material file holds one JSON object");
  // Unknown fields are errors, so a misspelt "castShadows" is reported instead of silently leaving
  // the default. A new top-level field must be added to this list as well as read below.
  for (auto& [key, value] : root.items()) {
    if (key != "type" && key != "shader" && key != "properties" && key != "name" &&
        key != "castsShadows")
      Fail(file, "unknown field '" + key + "'");
  }
  if (root.value("type", "") != "Material") Fail(file, "field 'type' must be \"Material\"");
  if (!root.contains("shader") || !root["shader"].is_string() ||
      root["shader"].get<std::string>().empty())
    Fail(file, "field 'shader' must name a shader");

  Material m(root["shader"].get<std::string>());
  // The file name stands in as the material's name until an explicit "name" replaces it.
  m.name = std::string(file);
  if (root.contains("name")) {
    if (!root["name"].is_string()) Fail(file, "field 'name' must be a string");
    m.name = root["name"].get<std::string>();
  }
  if (root.contains("castsShadows")) {
    if (!root["castsShadows"].is_boolean())
      Fail(file, "field 'castsShadows' must be true or false");
    m.SetCastsShadows(root["castsShadows"].get<bool>());
  }
  if (root.contains("properties")) {
    const Json& props = root["properties"];
    if (!props.is_object()) Fail(file, "field 'properties' must be an object");
    for (auto& [key, value] : props.items()) ParseProperty(m, key, value, file, resolveTexture);
  }
  return m;
}

}  // namespace lump
