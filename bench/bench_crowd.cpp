// What a level's crowd costs per fixed step: the shipped human template
// walking and fleeing on a 150 m stage with its four walls, the shipped lump
// (core radius 1.5) driven round a circle of radius 40 m at 8 m/s catching
// what it touches and cashing in at four pads on the way, and the spawners
// refilling the crowd to N. The whole fixed step is timed (behaviours,
// physics, contact reports, spawning), with the game's physics settings.
// Beside it, default-configured bare Bullet steps the same capsules with the
// same velocities on the stage's tiles as boxes. The table at the end gives
// both per step, their ratio and the game's allocations per step; on a busy
// machine run it with --benchmark_repetitions=3
// --benchmark_enable_random_interleaving=true.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/bare_bullet.h"
#include "bench/ratio_reporter.h"
#include "foundation/find_tagged.h"
#include "foundation/input_controller.h"
#include "foundation/scene_tags.h"
#include "game_flow/level_base.h"
#include "platform/app/game_types.h"
#include "platform/assets/resource_store.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "player/player.h"
#include "victims/crowd_data_scriptable_object.h"
#include "victims/crowd_manager.h"
#include "victims/initial_victim_spawner.h"

namespace lump {
namespace {

constexpr float kStep = 0.02f;
constexpr float kSide = 150;
constexpr float kCircleRadius = 40;
constexpr float kLumpSpeed = 8;
constexpr int kSpawnerGrid = 10;  // 10 x 10 initial spawners fill the crowd in N / 100 steps

Vector3 CirclePoint(float angle) {
  return {kSide / 2 + kCircleRadius * std::cos(angle), 1.5f,
          kSide / 2 + kCircleRadius * std::sin(angle)};
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
std::string Point(Vector3 p) {
  return "[" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "]";
}

// The bench scene over the shipped assets: their folders linked into a
// temporary one beside the scene and the crowd limit for N.
class BenchAssets {
 public:
  explicit BenchAssets(int n)
      : _root(std::filesystem::temp_directory_path() /
              ("lump_bench_crowd_" + std::to_string(::getpid()) + "_" + std::to_string(n))) {
    namespace fs = std::filesystem;
    fs::remove_all(_root);
    fs::create_directories(_root / "scenes");
    fs::create_directories(_root / "data" / "crowd");
    const fs::path shipped = fs::path(LUMP_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "data" && entry.path().filename() != "scenes")
        fs::create_symlink(entry.path(), _root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "data"))
      if (entry.is_regular_file())
        fs::create_symlink(entry.path(), _root / "data" / entry.path().filename());
    std::ofstream(_root / "data" / "crowd" / "Bench.json")
        << R"({"type": "CrowdDataScriptableObject", "CrowdRespawnInfos": [{"VictimType": "Human", "MaxCrowdCount": )"
        << n << "}]}";
    std::ofstream(_root / "scenes" / "CrowdBench.json") << Scene(n);
  }
  ~BenchAssets() { std::filesystem::remove_all(_root); }
  std::string Folder() const { return _root.string(); }

 private:
  static std::string Scene(int n) {
    std::string tiles, walls, spawners, pads;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        tiles += std::string(tiles.empty() ? "" : ",") +
                 R"({"prefab": "prefabs/stage/Tile", "position": )" +
                 Point({c * 50.0f, 0, r * 50.0f}) + "}";
    const float h = kSide / 2;
    const struct {
      Vector3 p;
      float turn;
    } wallPlaces[] = {{{0, 0, h}, 0}, {{h, 0, kSide}, 90}, {{kSide, 0, h}, 0}, {{h, 0, 0}, 90}};
    for (const auto& w : wallPlaces)
      walls += R"(, {"prefab": "prefabs/stage/Wall", "position": )" + Point(w.p) +
               R"(, "rotation": [0, )" + Number(w.turn) + R"(, 0], "scale": [1, 1, 3]})";
    for (int i = 0; i < 4; ++i) {
      Vector3 p = CirclePoint(i * 3.1415927f / 2 + 0.4f);
      p.y = 0;
      pads += R"(, {"prefab": "prefabs/level/IncomeArea", "position": )" + Point(p) + "}";
    }
    const int perSpawner = (n + kSpawnerGrid * kSpawnerGrid - 1) / (kSpawnerGrid * kSpawnerGrid);
    const float cell = (kSide - 10) / kSpawnerGrid;
    for (int i = 0; i < kSpawnerGrid * kSpawnerGrid; ++i) {
      const Vector3 at{5 + cell * (0.5f + i % kSpawnerGrid), 0.05f,
                       5 + cell * (0.5f + i / kSpawnerGrid)};
      spawners += R"(, {"position": )" + Point(at) + R"(, "components": [
        {"type": "InitialVictimSpawner", "_victimType": "Human", "_spawnVictimPrefab": {"prefab": "prefabs/victims/Human"},
         "_spawnNum": )" +
                  std::to_string(perSpawner - 1) + R"(, "_randomSphereRange": )" +
                  Number(cell / 2) + R"(},
        {"type": "VictimSpawner", "_victimType": "Human", "_victimPrefab": {"prefab": "prefabs/victims/Human"},
         "_spawnInterval": 0.5, "_spawnRandomOffsetMin": )" +
                  Point({-cell / 2, 0, -cell / 2}) + R"(, "_spawnRandomOffsetMax": )" +
                  Point({cell / 2, 0, cell / 2}) + "}]}";
    }
    return R"({"objects": [{"name": "Stage", "children": [)" + tiles + walls + "]}" + pads +
           R"(, {"prefab": "prefabs/player/Lump", "position": )" + Point(CirclePoint(0)) +
           R"(}, {"name": "Crowd", "tag": "CrowdManager", "components": [{"type": "CrowdManager",
             "_crowdDataScriptableObject": {"asset": "data/crowd/Bench.json"},
             "_spawnAnchorInfo": [{"VictimType": "Human", "Anchor": {"ref": "Crowd/Humans"}}]}],
             "children": [{"name": "Humans"}]})" +
           spawners + "]}";
  }

  std::filesystem::path _root;
};

// Drives the lump round the circle and steps it as its level would.
class CircleDriver final : public Behaviour {
  LUMP_COMPONENT(CircleDriver)

 public:
  Player* player = nullptr;
  GameStateMachine* machine = nullptr;
  InputController* input = nullptr;
  void FixedUpdate() override {
    Rigidbody& body = *player->GetComponent<Rigidbody>();
    const Vector3 p = body.Position();
    const float angle = std::atan2(p.z - kSide / 2, p.x - kSide / 2);
    const Vector3 toCircle = CirclePoint(angle) - p;
    body.SetVelocity({-std::sin(angle) * kLumpSpeed + toCircle.x, body.Velocity().y,
                      std::cos(angle) * kLumpSpeed + toCircle.z});
    player->ManualFixedUpdate(*machine, *input);
  }
};

struct Game {
  BenchAssets assets;
  ComponentRegistry registry;
  World world;
  GameStateMachine machine{world.Log(), GameState::Playing};
  PointerState pointer;
  InputController input{pointer};
  double lastStepMs = 0;

  explicit Game(int n) : assets(n) {
    RegisterPlatformTypes(registry);
    RegisterGameTypes(registry);
    world.Install(std::make_unique<ResourceStore>(world, assets.Folder(), registry));
    world.Install(
        std::make_unique<PhysicsWorld>(world, PhysicsSettings{.expectedContactPairs = 16384,
                                                              .solverIterations = 4,
                                                              .broadphaseLookahead = 1,
                                                              .groundPlaneHeight = 0.0f}));
    world.Time().SetFixedDeltaTime(kStep);
    world.SetFixedStepObserver([this](double ms) { lastStepMs = ms; });
    world.Assets().LoadScene("scenes/CrowdBench");
    Player* player = FindTagged<Player>(world, SceneTags::kPlayer);
    player->Initialize();
    player->SizeUp(1);
    player->UpdateCatchableVictimCount(n);  // it never fills up
    auto& driver = world.CreateGameObject("Driver").AddComponent<CircleDriver>();
    driver.player = player;
    driver.machine = &machine;
    driver.input = &input;
    CrowdManager& crowd = *FindTagged<CrowdManager>(world, SceneTags::kCrowdManager);
    while (crowd.GetCurrentCrowdCount(VictimType::Human) < n) Step();
    for (int i = 0; i < 100; ++i) Step();  // the crowd walks apart and the lump gets going
  }
  void Step() { world.Frame(kStep); }
};

void BM_Game(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  AllocationCounter allocations(state);
  for (auto _ : state) {
    game.Step();
    state.SetIterationTime(game.lastStepMs / 1000);
  }
}

void BM_BareBullet(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  BareBullet bare(BareBullet::HumansOf(game.world), kStep);
  for (int i = 0; i < 50; ++i) bare.Step();
  for (auto _ : state) bare.Step();
}

BENCHMARK(BM_BareBullet)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace lump

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lump::RatioReporter reporter("BM_BareBullet", "BM_Game", "game ms/step");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
