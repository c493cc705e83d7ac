// Asynchronous loads as the game asks for them: a frame that requests 50
// assets, its time on the main thread, and the main-thread time of the
// frames that complete them, beside loading the same 50 at once on the main
// thread (what a frame cost when asynchronous loads were loaded at the next
// frame start).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/component_registry.h"
#include "platform/assets/resource_store.h"
#include "platform/core/world.h"

namespace lump {
namespace {

constexpr int kLoads = 50;
constexpr int kValuesPerAsset = 4000;  // about 40 KB of JSON each

class CurveDataScriptableObject : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(CurveDataScriptableObject)
 public:
  std::vector<float> values;
  void Reflect(FieldVisitor& v) override { v("_values", values); }
};

// 50 data assets in a fresh folder, removed at the end.
struct AssetFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("lump_bench_assets_" + std::to_string(::getpid()));
  AssetFolder() {
    std::filesystem::create_directories(path / "data");
    for (int i = 0; i < kLoads; ++i) {
      std::ofstream out(path / "data" / ("Curve" + std::to_string(i) + ".json"));
      out << R"({"type": "CurveDataScriptableObject", "_values": [)";
      for (int v = 0; v < kValuesPerAsset; ++v) out << (v ? ", " : "") << (v * 0.001f + i);
      out << "]}";
    }
  }
  ~AssetFolder() { std::filesystem::remove_all(path); }
};

struct Loads {
  ComponentRegistry registry;
  World world;
  ResourceStore* store;
  explicit Loads(const AssetFolder& folder) {
    registry.RegisterScriptableObject<CurveDataScriptableObject>();
    store = &world.Install(std::make_unique<ResourceStore>(world, folder.path.string(), registry));
  }
  static std::string Path(int i) { return "data/Curve" + std::to_string(i) + ".json"; }
};

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

// The timed part is the requesting frame; the frames after it, until the 50
// are done, are counted in "finishing_ms" (their main-thread time, summed),
// "slowest_frame_ms" and "frames".
void BM_FrameRequesting50AsyncLoads(benchmark::State& state) {
  AssetFolder folder;
  double finishing = 0, slowest = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto loads = std::make_unique<Loads>(folder);
    std::vector<std::shared_ptr<AsyncLoad>> requests;
    state.ResumeTiming();
    for (int i = 0; i < kLoads; ++i)
      requests.push_back(loads->store->LoadAssetAsync(Loads::Path(i)));
    loads->world.Frame(0.016f);
    state.PauseTiming();
    while (loads->store->AsyncLoadsInFlight() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the rest of a frame
      auto started = std::chrono::steady_clock::now();
      loads->world.Frame(0.016f);
      double ms = Milliseconds(started);
      finishing += ms;
      slowest = std::max(slowest, ms);
      ++frames;
    }
    for (auto& r : requests)
      if (!r->asset) state.SkipWithError(r->error.c_str());
    loads.reset();
    state.ResumeTiming();
  }
  state.counters["finishing_ms"] =
      benchmark::Counter(finishing, benchmark::Counter::kAvgIterations);
  state.counters["slowest_frame_ms"] = slowest;  // over every iteration
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameRequesting50AsyncLoads)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same 50 loaded on the main thread in one frame.
void BM_Frame50SynchronousLoads(benchmark::State& state) {
  AssetFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    auto loads = std::make_unique<Loads>(folder);
    state.ResumeTiming();
    for (int i = 0; i < kLoads; ++i)
      benchmark::DoNotOptimize(loads->store->LoadAsset(Loads::Path(i)));
    loads->world.Frame(0.016f);
    state.PauseTiming();
    loads.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Frame50SynchronousLoads)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
