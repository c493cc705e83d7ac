// Buying the next level stores the advance at once: a run that ends at any moment of
// the completed pop-up that follows, by a clean exit (the window closed, Escape,
// SIGTERM, --seconds) or by SIGKILL, starts again on the level that was paid for,
// with the price taken once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "game/level_test_world.h"
#include "game_flow/save_data_utilities.h"
#include "platform/core/log.h"

namespace lump {
namespace {

using testing::LevelTestWorld;

constexpr Vector2 kNextLevelButton{465, 165};
constexpr double kNextLevelTap = 1.0;
// The completed pop-up's hold in fixed steps, and the price of level 2.
constexpr int kHoldSteps = static_cast<int>(2.5f / LevelTestWorld::kStep);
constexpr int32_t kNextLevelPrice = 8500;

std::vector<ScriptedTouchEvent> NextLevelTap() {
  return {{kNextLevelTap, TouchPhase::Began, kNextLevelButton},
          {kNextLevelTap + 0.1, TouchPhase::Ended, kNextLevelButton}};
}

SaveData& Record(LevelTestWorld& game) {
  return *game.World()
              .FindWithTag("Main")
              ->GetComponent<Main>()
              ->ServiceLocator()
              .Resolve<SaveData>();
}

// Plays level 1 with money for the next level, buys it, and steps `stepsAfter` more.
void BuyAndHold(LevelTestWorld& game, int stepsAfter) {
  Record(game).MoneyBalance = kNextLevelPrice + 300;
  while (Record(game).LevelIndex == 0 && game.Seconds() < kNextLevelTap + 1) game.Step();
  ASSERT_EQ(Record(game).LevelIndex, 1) << "the purchase moved the record on";
  game.Step(stepsAfter);
  EXPECT_EQ(game.Status("level").rfind("Level1 state: ", 0), 0u)
      << "still in level 1's pop-up: " << game.Status("level");
}

// The next start: on level 2, from a fresh record.
void ExpectRestartOnThePaidLevel(const std::string& dataDir, const std::string& moment) {
  LevelTestWorld again({}, {.dataDir = dataDir});
  SaveData stored;
  Log quiet;
  ASSERT_TRUE(SaveDataUtilities::TryLoad(again.World().Prefs(), quiet, stored)) << moment;
  EXPECT_EQ(stored.LevelIndex, 1) << moment;
  EXPECT_EQ(stored.MoneyBalance, 0) << moment << ": charged once, then the level's reset";
  EXPECT_EQ(stored.SizeUpLumpCurrentLevel + stored.GainAbsorptionRateCurrentLevel +
                stored.IncreaseIncomeCurrentLevel,
            3)
      << moment;
  EXPECT_EQ(again.Status("level"), "Level2 state: Playing") << moment;
}

// A data folder that outlives the worlds of one case (each world's own test folder is
// emptied when the next world starts).
class DataFolder {
 public:
  explicit DataFolder(const std::string& name)
      : _path(std::filesystem::path(::testing::TempDir()) /
              ("lump_next_level_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_path);
  }
  ~DataFolder() { std::filesystem::remove_all(_path); }
  std::string Path() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

struct Moment {
  const char* name;
  int stepsAfterPurchase;
};
// The purchase's own step (the level still Playing), the pop-up's first step, its middle
// and its last step before level 2 is built.
constexpr Moment kMoments[] = {{"the purchase's step", 0},
                               {"the pop-up's first step", 2},
                               {"the middle of the pop-up", kHoldSteps / 2},
                               {"the pop-up's last step", kHoldSteps}};

TEST(NextLevelSave, ARunEndedCleanlyDuringThePopUpRestartsOnThePaidLevel) {
  for (const Moment& m : kMoments) {
    const DataFolder data(std::to_string(m.stepsAfterPurchase));
    {
      LevelTestWorld game(NextLevelTap(), {.dataDir = data.Path()});
      BuyAndHold(game, m.stepsAfterPurchase);
    }  // the clean exit every ending of a run goes through
    ExpectRestartOnThePaidLevel(data.Path(), m.name);
  }
}

TEST(NextLevelSave, ARunKilledDuringThePopUpRestartsOnThePaidLevel) {
  for (const Moment& m : kMoments) {
    const DataFolder data(std::to_string(m.stepsAfterPurchase));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      LevelTestWorld game(NextLevelTap(), {.dataDir = data.Path()});
      BuyAndHold(game, m.stepsAfterPurchase);
      ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << m.name;
    ExpectRestartOnThePaidLevel(data.Path(), m.name);
  }
}

}  // namespace
}  // namespace lump
