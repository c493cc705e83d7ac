/*
 * Stores values in a flat list searched linearly; setting a known id overwrites its entry, so ids
 * stay unique.
 */
#include "platform/render/material_property_block.h"

namespace lump {

// The pointer aims into `_entries`, so adding a new id or clearing the block can invalidate it.
const Vector4* MaterialPropertyBlock::Find(int id) const {
  for (const Entry& e : _entries)
    if (e.id == id) return &e.value;
  return nullptr;
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
  const Vector4* v = Find(id);
  return v ? *v : Vector4{};
}

Color MaterialPropertyBlock::GetColor(int id) const {
  const Vector4* v = Find(id);
  return v ? Color{v->x, v->y, v->z, v->w} : Color::Black();
}

void MaterialPropertyBlock::Set(int id, Vector4 value) {
  for (Entry& e : _entries) {
    if (e.id == id) {
      e.value = value;
      return;
    }
  }
  _entries.push_back({id, value});
}

}  // namespace lump
