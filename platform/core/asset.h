#pragma once
// Base of the things loaded once and shared by reference: meshes, materials,
// textures, data assets. Reflected fields hold them as std::shared_ptr<T>.

#include <string>

namespace lump {

class Asset {
 public:
  virtual ~Asset() = default;

  // The path the asset was loaded from, relative to the assets folder;
  // empty for assets made in code.
  std::string assetPath;
};

}  // namespace lump
