// The balance tool: plays the shipped levels with the autoplay bot and writes
// how fast they go (docs/balance.md says how to read it).
//   balance play ASSETS STYLE SEED SECONDS OUT.json [LEVELS [FIRST_LEVEL]]
//       one game from a fresh save (or one at level index FIRST_LEVEL with nothing
//       earned yet), until LEVELS levels are completed, recorded into OUT.json
//   balance levels ASSETS
//       the number of levels in the level list
//   balance report ASSETS MODEL.json OUT_DIR RUN.json...
//       per level a table (levelN.md) and a money chart (levelN.png) into OUT_DIR,
//       a summary.md, and on stdout the paper model's times against the measured ones
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "tools/balance/balance_report.h"
#include "tools/balance/balance_run.h"

namespace {

using namespace lump;
using namespace lump::balance;

int Usage() {
  std::fprintf(
      stderr,
      "usage: balance play ASSETS casual|expert SEED SECONDS OUT.json [LEVELS [FIRST_LEVEL]]\n"
      "       balance levels ASSETS\n"
      "       balance report ASSETS MODEL.json OUT_DIR RUN.json...\n");
  return 2;
}

int PlayCommand(int argc, char** argv) {
  if (argc < 7) return Usage();
  RunSettings settings;
  settings.assetsDir = argv[2];
  const std::string style = argv[3];
  if (style != "casual" && style != "expert") return Usage();
  settings.style = style == "casual" ? AutoplayStyle::Casual : AutoplayStyle::Expert;
  settings.seed = std::strtoull(argv[4], nullptr, 10);
  settings.seconds = std::atof(argv[5]);
  if (argc > 7) settings.levels = std::atoi(argv[7]);
  if (argc > 8) settings.firstLevel = std::atoi(argv[8]);
  std::ofstream out(argv[6], std::ios::binary | std::ios::trunc);
  out << PlayRun(settings).dump() << '\n';
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[6]);
  return 0;
}

int LevelsCommand(int argc, char** argv) {
  if (argc != 3) return Usage();
  std::printf("%zu\n", ReadLevels(argv[2]).size());
  return 0;
}

int ReportCommand(int argc, char** argv) {
  if (argc < 6) return Usage();
  std::vector<std::string> runs(argv + 5, argv + argc);
  std::fputs(WriteReport(argv[2], argv[3], argv[4], ReadRuns(runs)).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  try {
    const std::string command = argv[1];
    if (command == "play") return PlayCommand(argc, argv);
    if (command == "levels") return LevelsCommand(argc, argv);
    if (command == "report") return ReportCommand(argc, argv);
    return Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "balance: %s\n", e.what());
    return 1;
  }
}
