// Runtime meshes (.mesh) as the asset store reads them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/asset_error.h"
#include "platform/render/mesh_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    lump::ReadMeshFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.mesh");
  } catch (const lump::AssetError&) {
  }
  return 0;
}
