// Regenerates assets/baked/Human: `bake_human ASSETS_DIR` (the build's
// `baked_human` target runs it on the source tree).

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/file_write.h"
#include "platform/core/log.h"
#include "tools/human/human_bake.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bake_human ASSETS_DIR\n");
    return 2;
  }
  lump::Log log;
  log.AddSink(std::make_unique<lump::StderrLogSink>());
  // BakeHuman returns the complete list before the first write, so nothing on disk changes until
  // the whole bake is done.
  for (const auto& [path, bytes] : lump::human::BakeHuman(log)) {
    std::filesystem::path file = std::filesystem::path(argv[1]) / path;
    std::filesystem::create_directories(file.parent_path());
    // An empty string means success. The first failure ends the run with exit code 1, leaving the
    // files written before it in place.
    if (const std::string problem = lump::WriteWholeFile(file.string(), bytes); !problem.empty()) {
      std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), problem.c_str());
      return 1;
    }
  }
  return 0;
}
