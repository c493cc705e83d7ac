// The autoplay bot plays the shipped game headless, through the touch
// pointer only: it clears the first two levels within 15 minutes of play,
// and a seed makes its game repeat exactly.
#include <gtest/gtest.h>

#include <string>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/main.h"
#include "game_flow/save_data_utilities.h"
#include "platform/app/game_app.h"
#include "platform/core/test_folder.h"
#include "platform/input/pointer_source.h"
#include "platform/render/render_device.h"

namespace lump {
namespace {

struct Outcome {
  SaveData record;
  std::string status;  // the whole status board
};

// Plays for `seconds` of game time, or until the level with index `untilLevel`
// has started (the rest of the time would only play on).
Outcome Autoplay(uint64_t seed, double seconds, int untilLevel = -1) {
  testing::TestFolder folder;
  AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = seed;
  options.dataDir = folder.File("data");
  options.assetsDir = std::string(LUMP_SOURCE_DIR) + "/assets";
  GameApp app(options, nullptr);
  app.LoadScene();
  const auto playing =
      FindTagged<Main>(app.World(), SceneTags::kMain)->ServiceLocator().Resolve<SaveData>();
  const auto frames = static_cast<long>(seconds / options.frameTime);
  for (long i = 0; i < frames; ++i) {
    app.World().Frame(options.frameTime);
    if (untilLevel >= 0 && playing->LevelIndex >= untilLevel) break;
  }
  Outcome outcome;
  EXPECT_TRUE(SaveDataUtilities::TryLoad(app.World().Prefs(), app.World().Log(), outcome.record));
  for (const auto& [key, entry] : app.World().Status().Entries())
    outcome.status += key + ": " + entry.value + "\n";
  return outcome;
}

TEST(Autoplay, ClearsTheFirstTwoLevelsWithinFifteenMinutes) {
  const Outcome outcome = Autoplay(1, 900, 2);
  EXPECT_GE(outcome.record.LevelIndex, 2) << outcome.status;
}

TEST(Autoplay, ASeededGameRepeatsExactly) {
  const Outcome first = Autoplay(5, 40);
  const Outcome second = Autoplay(5, 40);
  EXPECT_EQ(first.status, second.status);
  EXPECT_NE(first.status.find("pressed"), std::string::npos) << "the bot touched the screen";
  EXPECT_GT(first.record.SizeUpLumpCurrentLevel + first.record.GainAbsorptionRateCurrentLevel +
                first.record.IncreaseIncomeCurrentLevel,
            3)
      << "it tapped the shop: " << first.status;
}

}  // namespace
}  // namespace lump
