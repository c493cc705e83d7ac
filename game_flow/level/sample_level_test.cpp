/*
 * Runs the smallest level through the real game loop to check when it is started and that nothing
 * ends it.
 */
#include "game_flow/level/sample_level.h"

#include <gtest/gtest.h>

#include "game_flow/game_flow_test_world.h"

namespace lump {
namespace {

TEST(SampleLevel, IsStartedByTheMainLoopAndKeepsItInPlaying) {
  GameFlowTestWorld game;
  game.Registry().RegisterComponent<SampleLevel>();
  game.WriteLevels("SampleLevel");
  game.Start();
  // Entering Loading builds the level and requests Playing, but that change takes effect only on
  // the following step, where OnEnterPlaying calls StartLevel.
  game.Step();
  auto* level = dynamic_cast<SampleLevel*>(game.Levels().CurrentLevel());
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->IsStartedLevel()) << "started on entering Playing, not on loading";

  game.Step();
  EXPECT_TRUE(level->IsStartedLevel());
  // A minute of fixed steps: never cleared, failed or restarted, so never rebuilt.
  game.Step(3000);
  EXPECT_EQ(game.Machine().CurrentState(), GameState::Playing);
  EXPECT_EQ(game.Levels().CurrentLevel(), level);
  EXPECT_EQ(game.Levels().CurrentLevelIndex(), 0);
  EXPECT_FALSE(level->IsCleared());
  EXPECT_FALSE(level->IsFailed());
  EXPECT_FALSE(level->IsNeededRestart());
}

}  // namespace
}  // namespace lump
