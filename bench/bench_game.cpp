// What the shipped game costs as a player's device runs it: each level of the
// shipped level list played headless in-process by the seeded autoplay bot
// from the level's start for kPlaySeconds of game time, with the headless
// render path on, as `lump --headless --autoplay` plays it. Per level it gives
// the fixed step's and the whole frame's CPU time (the thread's own, so other
// programs on a shared core do not count): mean, 99th percentile and, for
// frames, the slowest. Beside each level, default-configured bare
// Bullet steps that level's humans where they stand at the end of the play,
// at their velocities; the table at the end gives both and their ratio. A
// 10000-human level comes with the shipped list; while it has none, the
// benchmark adds a copy of its most crowded level with 10000 humans.
// Measure on one core: taskset -c N bench_game.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "bench/bare_bullet.h"
#include "bench/ratio_reporter.h"
#include "game_flow/level_base.h"
#include "game_flow/main.h"
#include "platform/app/game_app.h"
#include "platform/input/pointer_source.h"
#include "platform/render/render_device.h"

namespace lump {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr double kPlaySeconds = 20;
constexpr int kBigCrowd = 10000;
constexpr int kBareSteps = 100;
constexpr float kFixedStep = 0.02f;

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Json::parse(in);
}

// The crowd data asset a level's CrowdManager names, or empty.
std::string CrowdAssetOf(const Json& object) {
  for (const Json& component : object.value("components", Json::array()))
    if (component.value("type", "") == "CrowdManager")
      return component["_crowdDataScriptableObject"]["asset"];
  for (const Json& child : object.value("children", Json::array()))
    if (std::string found = CrowdAssetOf(child); !found.empty()) return found;
  return "";
}

int HumansIn(const Json& crowd) {
  for (const Json& info : crowd["CrowdRespawnInfos"])
    if (info["VictimType"] == "Human") return info["MaxCrowdCount"];
  return 0;
}

// One level to play: its template (a path under assets/, without ".json") and
// its humans; a copy plays the template with its crowd set to `humans`.
struct LevelCase {
  std::string name;
  std::string prefab;
  int humans = 0;
  bool isCopy = false;
};

const fs::path& Shipped() {
  static const fs::path shipped = fs::path(LUMP_SOURCE_DIR) / "assets";
  return shipped;
}

std::vector<LevelCase> ShippedLevels() {
  std::vector<LevelCase> levels;
  const Json list = ReadJson(Shipped() / "data" / "LevelList.json");
  for (const Json& entry : list["Levels"]) {
    const std::string prefab = entry["prefab"];
    const Json level = ReadJson(Shipped() / (prefab + ".json"));
    const Json crowd = ReadJson(Shipped() / CrowdAssetOf(level));
    levels.push_back({level.value("name", prefab), prefab, HumansIn(crowd)});
  }
  auto most = std::max_element(levels.begin(), levels.end(),
                               [](const auto& a, const auto& b) { return a.humans < b.humans; });
  if (most != levels.end() && most->humans < kBigCrowd)
    levels.push_back({most->name + "x" + std::to_string(kBigCrowd), most->prefab, kBigCrowd, true});
  return levels;
}

// The shipped assets with a level list of one level, linked into a temporary
// folder; a copied level gets its own crowd asset.
class LevelAssets {
 public:
  explicit LevelAssets(const LevelCase& level)
      : _root(fs::temp_directory_path() / ("lump_bench_game_" + std::to_string(::getpid()))) {
    fs::remove_all(_root);
    for (const char* folder : {"data", "Levels"}) fs::create_directories(_root / folder);
    for (const auto& entry : fs::directory_iterator(Shipped()))
      if (entry.path().filename() != "data" && entry.path().filename() != "Levels")
        fs::create_symlink(entry.path(), _root / entry.path().filename());
    for (const char* folder : {"data", "Levels"})
      for (const auto& entry : fs::directory_iterator(Shipped() / folder))
        if (entry.path().filename() != "LevelList.json")
          fs::create_symlink(entry.path(), _root / folder / entry.path().filename());
    std::string prefab = level.prefab;
    if (level.isCopy) prefab = WriteCopy(level);
    Json list = {{"type", "LevelListScriptableObject"},
                 {"Levels", Json::array({{{"prefab", prefab}}})}};
    std::ofstream(_root / "data" / "LevelList.json") << list.dump(2);
  }
  ~LevelAssets() { fs::remove_all(_root); }
  std::string Folder() const { return _root.string(); }
  // Where the game keeps its progress: a fresh one per play.
  std::string DataFolder() const { return (_root / "save").string(); }

 private:
  std::string WriteCopy(const LevelCase& level) {
    Json copy = ReadJson(Shipped() / (level.prefab + ".json"));
    const std::string crowdAsset = "data/BenchCrowd.json";
    Json crowd = ReadJson(Shipped() / CrowdAssetOf(copy));
    for (Json& info : crowd["CrowdRespawnInfos"])
      if (info["VictimType"] == "Human") info["MaxCrowdCount"] = level.humans;
    std::ofstream(_root / crowdAsset) << crowd.dump(2);
    Rename(copy, crowdAsset);
    copy["name"] = level.name;
    std::ofstream(_root / "Levels" / (level.name + ".json")) << copy.dump(2);
    return "Levels/" + level.name;
  }
  static void Rename(Json& object, const std::string& crowdAsset) {
    if (object.contains("components"))
      for (Json& component : object["components"])
        if (component.value("type", "") == "CrowdManager")
          component["_crowdDataScriptableObject"]["asset"] = crowdAsset;
    if (object.contains("children"))
      for (Json& child : object["children"]) Rename(child, crowdAsset);
  }

  fs::path _root;
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / v.size();
}
double Percentile99(std::vector<double> v) {
  if (v.empty()) return 0;
  auto at = v.begin() + static_cast<long>(0.99 * (v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

struct LevelFigures {
  std::string name;
  int humans = 0;
  long steps = 0;
  double stepMean = 0, stepP99 = 0, frameMean = 0, frameP99 = 0, frameMax = 0, bareMean = 0;
};
std::map<int, LevelFigures> gFigures;  // by level number

std::map<int, std::vector<BareBullet::Human>> gHumansByLevel;  // at the end of each play

// Plays `level` from the moment its scene loads.
LevelFigures Play(const LevelCase& level, int index) {
  LevelAssets assets(level);
  AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.dataDir = assets.DataFolder();
  options.assetsDir = assets.Folder();
  GameApp app(options, nullptr);
  World& world = app.World();
  std::vector<double> steps, frames;
  // A step's CPU time runs from the end of the one before it in the same
  // frame, or from the frame's start (so the first also counts the frame's
  // sampling of the pointer, where the bot thinks).
  double stepStarted = 0;
  world.SetFixedStepObserver([&](double) {
    const double now = ThreadCpuMs();
    steps.push_back(now - stepStarted);
    stepStarted = now;
  });
  app.LoadScene();
  const auto frameCount = static_cast<long>(kPlaySeconds / options.frameTime);
  for (long i = 0; i < frameCount; ++i) {
    const double started = stepStarted = ThreadCpuMs();
    app.Frame(options.frameTime);
    frames.push_back(ThreadCpuMs() - started);
  }
  gHumansByLevel[index] = BareBullet::HumansOf(world);
  return {level.name,
          level.humans,
          static_cast<long>(steps.size()),
          Mean(steps),
          Percentile99(steps),
          Mean(frames),
          Percentile99(frames),
          *std::max_element(frames.begin(), frames.end())};
}

// Arguments: the level's humans and its number.
void BM_Level(benchmark::State& state, const LevelCase& level) {
  const int index = static_cast<int>(state.range(1));
  LevelFigures figures;
  for (auto _ : state) {
    figures = Play(level, index);
    state.SetIterationTime(figures.stepMean / 1000);
  }
  state.counters["step_p99_ms"] = figures.stepP99;
  state.counters["frame_mean_ms"] = figures.frameMean;
  state.counters["frame_p99_ms"] = figures.frameP99;
  state.counters["frame_max_ms"] = figures.frameMax;
  state.counters["humans_at_end"] = static_cast<double>(gHumansByLevel[index].size());
  gFigures[index] = figures;
}

// Bare Bullet with the humans a level ended with.
void BM_BareBullet(benchmark::State& state) {
  const int index = static_cast<int>(state.range(1));
  BareBullet bare(gHumansByLevel[index], kFixedStep);
  for (int i = 0; i < kBareSteps / 5; ++i) bare.Step();
  double total = 0;
  for (auto _ : state) {
    const double started = ThreadCpuMs();
    bare.Step();
    const double ms = ThreadCpuMs() - started;
    total += ms;
    state.SetIterationTime(ms / 1000);
  }
  if (gFigures.count(index)) gFigures[index].bareMean = total / state.iterations();
}

void PrintTable() {
  std::printf(
      "\n| level | humans | fixed steps | step mean ms | step p99 ms | frame CPU mean ms |"
      " frame CPU p99 ms | slowest frame ms | bare Bullet ms | step / bare |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n");
  for (const auto& [index, f] : gFigures)
    std::printf("| %s | %d | %ld | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n",
                f.name.c_str(), f.humans, f.steps, f.stepMean, f.stepP99, f.frameMean, f.frameP99,
                f.frameMax, f.bareMean, f.bareMean > 0 ? f.stepMean / f.bareMean : 0);
}

}  // namespace
}  // namespace lump

int main(int argc, char** argv) {
  using namespace lump;
  const std::vector<LevelCase> levels = ShippedLevels();
  // One pair per level, run in this order: the bare run needs its level's humans.
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::vector<int64_t> args = {levels[i].humans, static_cast<int64_t>(i + 1)};
    benchmark::RegisterBenchmark("BM_Level", BM_Level, levels[i])
        ->Args(args)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareBullet", BM_BareBullet)
        ->Args(args)
        ->Iterations(kBareSteps)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("BM_BareBullet", "BM_Level", "game ms/step");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
