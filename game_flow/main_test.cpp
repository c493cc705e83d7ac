/*
 * Runs Main in a test world and checks the states it enters, the level it builds and the save
 * record it leaves. A test puts its text in the store before Start, because Start already reads
 * the record, and then moves time on with Step. A state requested in one step is entered in the
 * next, so two steps after Start lead from None through Loading to Playing. The later tests
 * destroy Main while a handle to a shared object is still held, to pin down ownership.
 */
#include "game_flow/main.h"

#include <gtest/gtest.h>

#include "foundation/enum_name.h"
#include "game_flow/game_flow_test_world.h"
#include "game_flow/game_start_test_support.h"

namespace lump {
namespace {

using testing::kFreshRecord;

std::string StateName(GameFlowTestWorld& game) {
  return EnumName(game.Machine().CurrentState());
}

TEST(Main, FirstStartStoresARecordThenWalksIntoPlaying) {
  GameFlowTestWorld game;
  game.Start();
  EXPECT_EQ(game.Stored(), kFreshRecord) << "stored before any level exists";
  // Start only requests Loading. The machine stays at None and no level exists until the first
  // step performs the request.
  EXPECT_EQ(StateName(game), "None");
  EXPECT_EQ(game.Machine().WillNextState(), GameState::Loading);
  EXPECT_EQ(game.Levels().CurrentLevel(), nullptr);
  auto& locator = game.GetMain().ServiceLocator();
  EXPECT_NE(locator.Resolve<InputController>(), nullptr);
  EXPECT_EQ(locator.Resolve<SaveData>()->IncreaseIncomeCurrentLevel, 1);

  game.Step();
  EXPECT_EQ(StateName(game), "Loading");
  ASSERT_NE(game.Level(), nullptr);
  // Entering Loading builds the level early enough for the same step to drive it, so its first
  // recorded call is a fixed update and StartLevel comes one step later.
  EXPECT_EQ(game.Level()->calls, std::vector<std::string>{"ManualFixedUpdate Loading"});
  game.Step();
  EXPECT_EQ(StateName(game), "Playing");
  EXPECT_EQ(game.Level()->calls,
            (std::vector<std::string>{"ManualFixedUpdate Loading", "StartLevel",
                                      "ManualFixedUpdate Playing"}));
  // The whole log is compared, so an additional or missing line on the normal start path fails
  // here.
  EXPECT_EQ(game.LogSink().Lines(), testing::StartLog(0, "Level0", 3));
}

// Each case: what the level reports once Playing, then the states seen step by step.
TEST(Main, OutcomesOfALevel) {
  struct Case {
    const char* name;
    int storedLevel;
    bool cleared, failed, restart;
    std::vector<std::string> states;
    int levelAfter;
    bool recordReset;
  };
  // The list of states starts with Playing because the step that sees the outcome only requests
  // the next state. With three levels, winning index 2 leads back to index 0. The case with both
  // flags set shows that a win hides a failure in the same step.
  const Case cases[] = {
      {"cleared", 0, true, false, false, {"Playing", "Completed", "Loading", "Playing"}, 1, true},
      {"cleared on the last level",
       2,
       true,
       false,
       false,
       {"Playing", "Completed", "Loading", "Playing"},
       0,
       true},
      {"cleared is tested before failed",
       1,
       true,
       true,
       false,
       {"Playing", "Completed", "Loading", "Playing"},
       2,
       true},
      {"failed", 1, false, true, false, {"Playing", "Failed", "Loading", "Playing"}, 1, false},
      {"restart", 1, false, false, true, {"Playing", "Loading", "Playing"}, 1, false},
  };
  for (const Case& c : cases) {
    GameFlowTestWorld game;
    // None of the earned values equals that of a new record, so a reset and an untouched record
    // cannot be mistaken for each other.
    const std::string earned =
        "{\"LevelIndex\":" + std::to_string(c.storedLevel) +
        R"(,"MoneyBalance":70,"SizeUpLumpCurrentLevel":3,"GainAbsorptionRateCurrentLevel":2,"IncreaseIncomeCurrentLevel":4})";
    game.Store(earned);
    game.Start();
    game.Step(2);
    ASSERT_EQ(StateName(game), "Playing") << c.name;
    // The flags are set only once the level is Playing, and on this level object; the rebuild
    // makes another one, whose flags are clear, so the run settles in Playing again.
    game.Level()->cleared = c.cleared;
    game.Level()->failed = c.failed;
    game.Level()->neededRestart = c.restart;
    std::vector<std::string> states;
    for (size_t i = 0; i < c.states.size(); ++i) {
      game.Step();
      states.push_back(StateName(game));
    }
    EXPECT_EQ(states, c.states) << c.name;
    EXPECT_EQ(game.Levels().CurrentLevelIndex(), c.levelAfter) << c.name;
    EXPECT_EQ(game.Level()->gameObject().Name(), "Level" + std::to_string(c.levelAfter)) << c.name;
    // Exactly one child means that the finished level was removed when its successor was built,
    // and not left beside it.
    EXPECT_EQ(game.Levels().gameObject().transform().Parent()->Find("LevelRoot")->ChildCount(), 1)
        << c.name;
    const std::string reset =
        "{\"LevelIndex\":" + std::to_string(c.levelAfter) +
        R"(,"MoneyBalance":0,"SizeUpLumpCurrentLevel":1,"GainAbsorptionRateCurrentLevel":1,"IncreaseIncomeCurrentLevel":1})";
    // After a failure or a restart the stored text must match what was put in, character for
    // character; only a win replaces it, with the next index and starting values.
    EXPECT_EQ(game.Stored(), c.recordReset ? reset : earned) << c.name;
    EXPECT_EQ(game.Record().MoneyBalance, c.recordReset ? 0 : 70) << c.name;
    EXPECT_EQ(game.LogSink().Contains("[Main.FailedLevelSequence]"), c.failed && !c.cleared)
        << c.name;
  }
}

TEST(Main, RetryRebuildsTheSameLevelAndReplacesAPendingCompletion) {
  GameFlowTestWorld game;
  game.Start();
  game.Step(2);
  game.Record().MoneyBalance = 40;
  game.Level()->cleared = true;
  game.Step();
  // The win is requested but not yet performed, which is the only moment at which a retry can
  // replace it. Had Completed been entered, the index would have moved on and the money would be
  // gone.
  EXPECT_EQ(game.Machine().WillNextState(), GameState::Completed);
  game.GetMain().OnClickRetryLevelButton();
  game.Step();
  EXPECT_EQ(StateName(game), "Loading");
  EXPECT_EQ(game.Levels().CurrentLevelIndex(), 0);
  EXPECT_EQ(game.Record().MoneyBalance, 40) << "a retry keeps money and upgrades";
  EXPECT_TRUE(game.LogSink().Contains("info: [Main.OnClickRetryLevelButton]"));
  game.Step();
  EXPECT_EQ(StateName(game), "Playing");
}

TEST(Main, NextLevelClick) {
  struct Case {
    const char* name;
    int stepsBeforeClick;  // 1: while Loading, 2: while Playing
    std::string levelBuilt;
  };
  // While Loading, a further request for Loading is ignored as the state is already current: the
  // index becomes 1 but Level0 is played. While Playing, the request is accepted and Level1 is
  // built.
  for (const Case& c : {Case{"while loading, the built level plays on", 1, "Level0"},
                        Case{"while playing, the next level is built", 2, "Level1"}}) {
    GameFlowTestWorld game;
    game.Start();
    game.Step(c.stepsBeforeClick);
    game.GetMain().OnClickNextLevelButton();
    // Two steps are enough for both cases: the first click needs one to reach Playing, the second
    // needs Loading and then Playing.
    game.Step(2);
    EXPECT_EQ(StateName(game), "Playing") << c.name;
    EXPECT_EQ(game.Levels().CurrentLevelIndex(), 1) << c.name;
    EXPECT_EQ(game.Level()->gameObject().Name(), c.levelBuilt) << c.name;
    EXPECT_EQ(game.Stored(), kFreshRecord) << c.name << ": the record is not touched";
    EXPECT_TRUE(game.LogSink().Contains("info: [Main.OnClickNextLevelButton] ")) << c.name;
    EXPECT_TRUE(
        game.LogSink().Contains("[LevelManger] NextLevel - level index: 1, level count: 3"));
  }
}

TEST(Main, DeleteSaveDataOnAwakeStartsFromAFreshRecord) {
  GameFlowTestWorld game;
  game.WriteScene(true);
  game.Store(R"({"LevelIndex":2,"MoneyBalance":99})");
  game.Start();
  // Without the deletion, index 2 and balance 99 would have been loaded, since that text is a
  // valid record.
  EXPECT_EQ(game.Stored(), kFreshRecord);
  EXPECT_EQ(game.Levels().CurrentLevelIndex(), 0);
}

TEST(Main, StoredRecordsThatCannotBeUsedAsTheyStand) {
  struct Case {
    const char* name;
    std::string stored;
    int levelIndex;
    std::string stored_after;
    const char* warning;
  };
  // A null warning means that the log must hold no warning. An index past the end is still a valid
  // record: 5 with three levels plays index 2, and the stored text keeps the 5. Negative values
  // make the whole record unusable, so even a good index beside them is dropped.
  const Case cases[] = {
      {"bad JSON", "{\"LevelIndex\":", 0, kFreshRecord,
       "warning: [SaveDataUtilities.TryLoad] the stored \"SAVE_DATA_KEY\" is not a save record "
       "(not valid JSON); kept its text under the prefs key \"SAVE_DATA_KEY.corrupt-1\" in "},
      {"a member of the wrong type", R"({"LevelIndex":"2"})", 0, kFreshRecord,
       "(member 'LevelIndex': expected an integer, got a string)"},
      {"missing members take the new record's values", R"({"LevelIndex":1})", 1,
       R"({"LevelIndex":1})", nullptr},
      {"an index past the end wraps", R"({"LevelIndex":5})", 2, R"({"LevelIndex":5})",
       "warning: [Main] stored level index 5 is outside the level list of 3 levels; playing level "
       "index 2"},
      {"a negative index is no level: the record is kept aside", R"({"LevelIndex":-1})", 0,
       kFreshRecord, "(member 'LevelIndex': -1 is negative)"},
      {"so is a negative balance", R"({"LevelIndex":1,"MoneyBalance":-40})", 0, kFreshRecord,
       "(member 'MoneyBalance': -40 is negative)"},
  };
  for (const Case& c : cases) {
    GameFlowTestWorld game;
    game.Store(c.stored);
    game.Start();
    EXPECT_EQ(game.Levels().CurrentLevelIndex(), c.levelIndex) << c.name;
    EXPECT_EQ(game.Stored(), c.stored_after) << c.name;
    EXPECT_EQ(game.Record().SizeUpLumpCurrentLevel, 1) << c.name;
    if (c.warning) {
      EXPECT_TRUE(game.LogSink().Contains(c.warning)) << c.name;
    } else {
      EXPECT_FALSE(game.LogSink().Contains("warning:")) << c.name;
    }
    // A fresh record in the store is the sign that the old text was set aside. This works because
    // no case stores the fresh record itself.
    const bool corrupt = c.stored_after == kFreshRecord;
    EXPECT_EQ(game.Prefs().GetString("SAVE_DATA_KEY.corrupt-1"), corrupt ? c.stored : "") << c.name;
    game.Step(2);
    EXPECT_EQ(StateName(game), "Playing") << c.name;
  }
}

TEST(Main, ASecondCorruptSaveIsKeptBesideTheFirst) {
  GameFlowTestWorld game;
  for (const char* text : {"first", "second"}) {
    // Each pass opens a new world over the same stored prefs, so the second start finds the first
    // numbered key taken and moves on to the next.
    game.OpenWorld();
    game.Store(text);
    game.Start();
  }
  EXPECT_EQ(game.Prefs().GetString("SAVE_DATA_KEY.corrupt-1"), "first");
  EXPECT_EQ(game.Prefs().GetString("SAVE_DATA_KEY.corrupt-2"), "second");
}

TEST(Main, AMachineHeldPastMainRunsNoneOfItsHandlers) {
  GameFlowTestWorld game;
  game.Start();
  // This handle keeps the machine alive after Main is destroyed, with Main's handlers still
  // attached to it.
  std::shared_ptr<GameStateMachine> machine =
      game.GetMain().ServiceLocator().Resolve<GameStateMachine>();
  game.world().DestroyImmediate(game.GetMain().gameObject());
  // Counted after the destruction, so that lines logged by the teardown itself do not matter. A
  // handler that still ran would add its own.
  const size_t lines = game.LogSink().Lines().size();
  machine->ChangeState(GameState::Loading, true);
  EXPECT_EQ(machine->CurrentState(), GameState::Loading);
  EXPECT_EQ(game.LogSink().Lines().size(), lines);
}

// The machine, the controller and the record are one block with one owner:
// any handle keeps all three alive, past Main.
TEST(Main, TheSharedObjectsHaveOneOwnerThatOutlivesMainWhileHeld) {
  GameFlowTestWorld game;
  game.Start();
  const lump::ServiceLocator& locator = game.GetMain().ServiceLocator();
  std::shared_ptr<SaveData> record = locator.Resolve<SaveData>();
  // The handles point to different members and types, so their addresses cannot be compared. When
  // neither orders before the other by owner, they share one control block.
  auto sameOwner = [&](const auto& handle) {
    return !record.owner_before(handle) && !handle.owner_before(record);
  };
  EXPECT_TRUE(sameOwner(locator.Resolve<GameStateMachine>()));
  EXPECT_TRUE(sameOwner(locator.Resolve<InputController>()));
  const int32_t level = record->LevelIndex;
  game.world().DestroyImmediate(game.GetMain().gameObject());
  // The handles resolved above were temporaries and are gone by now, so a count of 1 leaves the
  // local record as the sole owner. The locator reference is a member of Main and must not be used
  // from here on.
  EXPECT_EQ(record.use_count(), 1) << "Main let go of its handles";
  EXPECT_EQ(record->LevelIndex, level);
}

}  // namespace
}  // namespace lump
