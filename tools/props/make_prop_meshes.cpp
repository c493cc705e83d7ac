// Remakes assets/meshes/props: `make_prop_meshes MESHES_DIR` (the build's
// `prop_meshes` target runs it on the source tree). The models are code, so
// the same build writes the same bytes.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/file_write.h"
#include "platform/render/mesh_file.h"
#include "tools/props/prop_models.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_prop_meshes MESHES_DIR\n");
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::filesystem::create_directories(dir);
  for (const lump::props::PropModel& model : lump::props::AllPropModels()) {
    const std::string bytes = lump::WriteMeshFile(model.mesh);
    const std::filesystem::path file = dir / (model.name + ".mesh");
    if (const std::string problem = lump::WriteWholeFile(file.string(), bytes); !problem.empty()) {
      std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), problem.c_str());
      return 1;
    }
  }
  return 0;
}
