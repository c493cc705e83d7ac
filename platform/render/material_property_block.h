#pragma once
// Named float, colour and vector values keyed by interned property ids.
// A renderer's block overrides its material's values for that renderer only,
// which is how the game colours each of thousands of humans without copying
// materials. The game reads a block, changes a value and writes it back every
// step, so the storage is one small flat vector: copying into a block that
// has held as many values before does not allocate.

#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/shader_property.h"

namespace lump {

class MaterialPropertyBlock {
 public:
  struct Entry {
    int id;
    Vector4 value;  // floats live in x; colours as r, g, b, a
  };

  void SetFloat(int id, float value) { Set(id, {value, 0, 0, 0}); }
  void SetColor(int id, Color value) { Set(id, {value.r, value.g, value.b, value.a}); }
  void SetVector(int id, Vector4 value) { Set(id, value); }
  void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::Id(name), v); }
  void SetColor(std::string_view name, Color v) { SetColor(ShaderProperty::Id(name), v); }
  void SetVector(std::string_view name, Vector4 v) { SetVector(ShaderProperty::Id(name), v); }

  // Values not present read as zero (and opaque black for colours).
  float GetFloat(int id) const { return GetVector(id).x; }
  Color GetColor(int id) const;
  Vector4 GetVector(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::Id(name)); }
  Color GetColor(std::string_view name) const { return GetColor(ShaderProperty::Id(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(ShaderProperty::Id(name)); }

  bool HasProperty(int id) const { return Find(id) != nullptr; }
  // The stored value or null; the draw path uses this to fall back to the material.
  const Vector4* Find(int id) const;

  void Clear() { _entries.clear(); }
  bool IsEmpty() const { return _entries.empty(); }
  const std::vector<Entry>& Entries() const { return _entries; }

 private:
  void Set(int id, Vector4 value);

  std::vector<Entry> _entries;
};

}  // namespace lump
