#pragma once
// A shader name plus its named values: floats, colours, vectors and
// textures. Renderers share materials; per-renderer changes go into a
// MaterialPropertyBlock instead, so sharing (and batching) survives them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/render/material_property_block.h"
#include "platform/render/texture2d.h"

namespace lump {

class Material : public Asset {
 public:
  struct TextureEntry {
    int id;
    std::shared_ptr<Texture2D> texture;
  };

  explicit Material(std::string shader = "lit") : _shader(std::move(shader)) {}

  std::string name;

  const std::string& Shader() const { return _shader; }
  void SetShader(std::string shader) { _shader = std::move(shader); }

  // Things high above the stage (birds, clouds) would throw big dark shapes
  // on it; their materials opt out of the sun's shadow map.
  bool CastsShadows() const { return _castsShadows; }
  void SetCastsShadows(bool casts) { _castsShadows = casts; }

  void SetFloat(int id, float v) { _values.SetFloat(id, v); }
  void SetColor(int id, Color v) { _values.SetColor(id, v); }
  void SetVector(int id, Vector4 v) { _values.SetVector(id, v); }
  float GetFloat(int id) const { return _values.GetFloat(id); }
  Color GetColor(int id) const { return _values.GetColor(id); }
  Vector4 GetVector(int id) const { return _values.GetVector(id); }
  void SetFloat(std::string_view n, float v) { _values.SetFloat(n, v); }
  void SetColor(std::string_view n, Color v) { _values.SetColor(n, v); }
  void SetVector(std::string_view n, Vector4 v) { _values.SetVector(n, v); }
  float GetFloat(std::string_view n) const { return _values.GetFloat(n); }
  Color GetColor(std::string_view n) const { return _values.GetColor(n); }
  Vector4 GetVector(std::string_view n) const { return _values.GetVector(n); }
  bool HasProperty(int id) const { return _values.HasProperty(id) || FindTexture(id); }

  void SetTexture(int id, std::shared_ptr<Texture2D> texture);
  void SetTexture(std::string_view n, std::shared_ptr<Texture2D> t) {
    SetTexture(ShaderProperty::Id(n), std::move(t));
  }
  // Null when the material has no such texture.
  Texture2D* FindTexture(int id) const;

  const MaterialPropertyBlock& Values() const { return _values; }
  const std::vector<TextureEntry>& Textures() const { return _textures; }

 private:
  std::string _shader;
  bool _castsShadows = true;
  MaterialPropertyBlock _values;
  std::vector<TextureEntry> _textures;
};

// Turns a texture asset path from a material file into a loaded texture;
// returns null or throws (the message is kept) when it cannot.
using TextureResolver = std::function<std::shared_ptr<Texture2D>(const std::string& assetPath)>;

// Parses a material file (see docs/render.md). Throws AssetError whose
// message starts with `file` and names the offending property.
Material ParseMaterial(std::string_view jsonText, std::string_view file,
                       const TextureResolver& resolveTexture);

}  // namespace lump
