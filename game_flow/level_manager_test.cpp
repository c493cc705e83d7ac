/*
 * Checks the level manager in a test world with three levels: wrapping the index, replacing the
 * built level, and reporting what cannot be loaded. An index outside the list is logged and the
 * game runs on, while an unplayable list makes the start itself throw.
 */
#include "game_flow/level_manager.h"

#include <gtest/gtest.h>

#include "game_flow/game_flow_test_world.h"

namespace lump {
namespace {

TEST(LevelManager, NextLevelWrapsAroundAndLogs) {
  GameFlowTestWorld game;
  game.Start();
  LevelManager& levels = game.Levels();
  // Index 2 is the last of three, so the next one, 3, wraps to 0.
  levels.SetLevelIndex(2);
  levels.NextLevel();
  EXPECT_EQ(levels.CurrentLevelIndex(), 0);
  EXPECT_EQ(game.LogSink().Lines().back(),
            "info: [LevelManger] NextLevel - level index: 0, level count: 3");
  EXPECT_EQ(levels.InitialLevelIndex(), 0);
  // Negative indices count back from the end: -1 is 2, -3 is 0 and -4 is 2 again.
  EXPECT_EQ(levels.WrapLevelIndex(-4), 2);
}

TEST(LevelManager, LoadingAgainLeavesExactlyOneLevelUnderTheRoot) {
  GameFlowTestWorld game;
  game.Start();
  LevelManager& levels = game.Levels();
  levels.LoadLevel();
  // A Ref tests false once its object is destroyed, which a raw pointer could not show.
  Ref<LevelBase> first(levels.CurrentLevel());
  levels.LoadLevel();
  EXPECT_FALSE(first) << "destroyed at once";
  const Transform& root = *levels.transform().Parent()->Find("LevelRoot");
  // A second child here would mean the earlier level was left standing beside the new one.
  ASSERT_EQ(root.ChildCount(), 1);
  EXPECT_EQ(&root.GetChild(0).gameObject(), &levels.CurrentLevel()->gameObject());
}

TEST(LevelManager, LevelsThatCannotBeBuiltAreErrorsNamingWhatAndWhere) {
  struct Case {
    const char* name;
    int index;
    const char* error;
  };
  const Case cases[] = {
      {"index outside the list", 3,
       "error: [LevelManger] level index 3 is outside the level list data/LevelList.json (3 "
       "levels)"},
  };
  for (const Case& c : cases) {
    GameFlowTestWorld game;
    game.Start();
    game.Levels().SetLevelIndex(c.index);
    game.Levels().LoadLevel();
    // The load before this one may have left a level, so null also shows that a failed load drops
    // it.
    EXPECT_EQ(game.Levels().CurrentLevel(), nullptr) << c.name;
    EXPECT_TRUE(game.LogSink().Contains(c.error)) << c.name << "\n"
                                                  << game.LogSink().Lines().back();
    game.Step(2);  // the loop goes on without a level
  }
}

// A list the game cannot play through stops the start with a load error,
// instead of playing the wrong level or none.
TEST(LevelManager, LevelListsThatCannotBePlayedFailToLoad) {
  const struct {
    const char* name;
    const char* file;
    const char* text;
    const char* error;
  } cases[] = {
      {"a template whose name is not its file name", "Levels/Level1.json",
       R"({"name": "Renamed", "components": [{"type": "ScriptedLevel"}]})",
       "LevelListScriptableObject: Levels[1]: its template is named 'Renamed', but "
       "Levels/Renamed is not the file it came from"},
      {"an empty list", "data/LevelList.json",
       R"({"type": "LevelListScriptableObject", "Levels": []})",
       "LevelListScriptableObject: the list has no levels"},
      {"a null entry", "data/LevelList.json",
       R"({"type": "LevelListScriptableObject", "Levels": [{"prefab": "Levels/Level0"}, null]})",
       "LevelListScriptableObject: Levels[1]: null, not a level template"},
  };
  for (const auto& c : cases) {
    GameFlowTestWorld game;
    // The broken file has to be in place before Start, because the list is checked while it loads.
    game.Write(c.file, c.text);
    try {
      game.Start();
      // Reached only if Start did not throw; the failure is recorded and the remaining cases still
      // run.
      ADD_FAILURE() << c.name << ": started";
    } catch (const AssetError& e) {
      // Searches for the text within the message, so the loader may add its own words around it.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << "\n"
                                                                        << e.what();
    }
  }
}

}  // namespace
}  // namespace lump
