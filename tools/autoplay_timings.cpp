// Plays the shipped game headless with the autoplay bot and prints, for each
// seed and level, how long the bot took to its first upgrade and to the
// level's completion (game seconds from the level's start).
//   autoplay_timings ASSETS_DIR SECONDS SEED...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/main.h"
#include "platform/app/game_app.h"
#include "platform/input/pointer_source.h"
#include "platform/render/render_device.h"

namespace {

using namespace lump;

struct LevelClock {
  int index = -1;
  double start = 0;
  double firstUpgrade = -1;
};

void Play(const std::string& assets, double seconds, uint64_t seed,
          const std::filesystem::path& data) {
  AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = seed;
  options.dataDir = data.string();
  options.assetsDir = assets;
  GameApp app(options, nullptr);
  app.LoadScene();
  World& world = app.World();
  const Main& main = *FindTagged<Main>(world, SceneTags::kMain);
  const auto record = main.ServiceLocator().Resolve<SaveData>();
  const auto machine = main.ServiceLocator().Resolve<GameStateMachine>();
  const LevelManager& levels = *world.FindObjectOfType<LevelManager>();
  const LevelBase* playing = nullptr;
  LevelClock level;
  GameState before = GameState::None;
  const auto frames = static_cast<long>(seconds / options.frameTime);
  for (long i = 0; i < frames; ++i) {
    world.Frame(options.frameTime);
    const double t = world.Time().GameTime();
    const GameState state = machine->CurrentState();
    // A level starts when a freshly built one is played; the record itself moves on as the
    // next level is bought, while the bought level still shows its pop-up.
    const LevelBase* built = levels.CurrentLevel();
    if (state == GameState::Playing && built != playing) {
      playing = built;
      if (level.index != levels.CurrentLevelIndex()) level = {levels.CurrentLevelIndex(), t, -1};
    }
    const bool upgraded = record->SizeUpLumpCurrentLevel > 1 ||
                          record->GainAbsorptionRateCurrentLevel > 1 ||
                          record->IncreaseIncomeCurrentLevel > 1;
    if (state == GameState::Playing && upgraded && level.firstUpgrade < 0)
      level.firstUpgrade = t - level.start;
    if (state == GameState::Completed && before != GameState::Completed)
      std::printf("| %llu | %d | %.1f | %.1f |\n", static_cast<unsigned long long>(seed),
                  level.index + 1, level.firstUpgrade, t - level.start);
    before = state;
  }
  std::fflush(stdout);
}

// Each seed starts from a fresh data folder, removed only once its game (which
// still saves as it closes) has gone.
void PlayFresh(const std::string& assets, double seconds, uint64_t seed) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("lump-timings-" + std::to_string(seed));
  std::filesystem::remove_all(data);
  Play(assets, seconds, seed, data);
  std::filesystem::remove_all(data);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: autoplay_timings ASSETS_DIR SECONDS SEED...\n");
    return 2;
  }
  std::printf("| seed | level | first upgrade (s) | completed (s) |\n|---|---|---|---|\n");
  for (int i = 3; i < argc; ++i)
    PlayFresh(argv[1], std::atof(argv[2]), std::strtoull(argv[i], nullptr, 10));
  return 0;
}
