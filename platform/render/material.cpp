/*
 * Keeps a material's textures in a flat list searched linearly by id, replacing in place so that
 * an id appears at most once.
 */
#include "platform/render/material.h"

namespace lump {

void Material::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
  for (TextureEntry& e : _textures) {
    if (e.id == id) {
      e.texture = std::move(texture);
      return;
    }
  }
  _textures.push_back({id, std::move(texture)});
}

Texture2D* Material::FindTexture(int id) const {
  for (const TextureEntry& e : _textures)
    if (e.id == id) return e.texture.get();
  return nullptr;
}

}  // namespace lump
