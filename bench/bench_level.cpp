// What rebuilding a level costs and whether memory comes back: the shipped game
// headless, its first level rebuilt again and again (the retry button's path:
// Loading, then Playing). Per rebuild: the time, and over the measured loads the
// growth of the resident set, of the heap in use (what the game holds) and of
// the heap's free space (what the allocator keeps). A leak grows the heap in
// use; fragmentation grows the free space with it flat.
//   bench_level --benchmark_min_time=1x

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/main.h"
#include "platform/app/game_app.h"
#include "platform/core/world.h"
#include "platform/input/pointer_source.h"
#include "platform/render/render_device.h"

namespace lump {
namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpLoads = 64;
constexpr int kMeasuredLoads = 1152;
// Each level plays this long before it is rebuilt: its crowd spawns and walks.
constexpr int kPlayedSteps = 25;

double ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024;
}

struct Heap {
  double inUseKb, freeKb;
};
Heap HeapNow() {
  const struct mallinfo2 info = ::mallinfo2();
  return {static_cast<double>(info.uordblks) / 1024, static_cast<double>(info.fordblks) / 1024};
}

// `nextLevel`: the next level of the list is built (the list goes round), else the same.
void RebuildLevel(GameApp& app, bool nextLevel) {
  Main& main = *FindTagged<Main>(app.World(), SceneTags::kMain);
  if (nextLevel) {
    main.OnClickNextLevelButton();
  } else {
    main.OnClickRetryLevelButton();
  }
  app.Frame(kStep);  // Loading: the level is destroyed and built again
  for (int i = 0; i < kPlayedSteps; ++i) app.Frame(kStep);  // Playing
}

void BM_LevelReload(benchmark::State& state) {
  const std::string data = std::filesystem::temp_directory_path().string() + "/lump_bench_level_" +
                           std::to_string(::getpid());
  AppOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = data;
  options.assetsDir = LUMP_SOURCE_DIR "/assets";
  {
    GameApp app(options, nullptr);
    app.World().Time().SetFixedDeltaTime(kStep);
    app.LoadScene();
    for (int i = 0; i < kWarmUpLoads; ++i) RebuildLevel(app, state.range(0) != 0);
    const double residentBefore = ResidentKb();
    const Heap heapBefore = HeapNow();
    for (auto _ : state) RebuildLevel(app, state.range(0) != 0);
    const double loads = static_cast<double>(state.iterations());
    const Heap heapAfter = HeapNow();
    state.counters["rss_kb_per_load"] = (ResidentKb() - residentBefore) / loads;
    state.counters["heap_in_use_kb_per_load"] = (heapAfter.inUseKb - heapBefore.inUseKb) / loads;
    state.counters["heap_free_kb_per_load"] = (heapAfter.freeKb - heapBefore.freeKb) / loads;
  }
  std::filesystem::remove_all(data);
}
// 0: the first level again and again; 1: each level of the list in turn.
BENCHMARK(BM_LevelReload)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kMeasuredLoads)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
