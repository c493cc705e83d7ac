// The first minutes through Main with a scripted finger: a drag goes where it points on any
// screen, a quick flick steers, the shop sells nothing under the completed pop-up, and the
// first-run hint lasts until the first steering drag.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level_hud.h"
#include "game/level_test_world.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/ui/rect_transform.h"

namespace lump {
namespace {

using testing::LevelTestWorld;

std::vector<ScriptedTouchEvent> Drag(Vector2 from, Vector2 by, double releaseAt) {
  std::vector<ScriptedTouchEvent> touches{{0.1, TouchPhase::Began, from}};
  for (int i = 1; i <= 5; ++i)
    touches.push_back({0.1 + 0.02 * i, TouchPhase::Moved, from + by * (i / 5.0f)});
  touches.push_back({releaseAt, TouchPhase::Ended, from + by});
  return touches;
}

// Degrees of the lump's travel on the ground, counter-clockwise from +x, over `seconds`.
float TravelAngle(const LevelTestWorld::Options& screen, Vector2 by, float seconds) {
  const Vector2 from{screen.screenWidth * 0.5f, screen.screenHeight * 0.55f};
  LevelTestWorld game(Drag(from, by, seconds), screen);
  const Vector3 start = game.Player().WorldPosition();
  game.Step(static_cast<int>(seconds / LevelTestWorld::kStep));
  const Vector3 d = game.Player().WorldPosition() - start;
  EXPECT_GT(std::hypot(d.x, d.z), 3.0f) << "the drag moved the lump";
  return std::atan2(d.z, d.x) * Mathf::Rad2Deg;
}

TEST(GameFeel, AFortyFiveDegreeDragGoesMidwayBetweenRightAndUpOnAnyScreen) {
  const LevelTestWorld::Options screens[] = {{0, 540, 960}, {0, 1920, 1080}};
  for (const LevelTestWorld::Options& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.screenWidth) + "x" + std::to_string(screen.screenHeight));
    const float right = TravelAngle(screen, {120, 0}, 1.5f);
    const float up = TravelAngle(screen, {0, 120}, 1.5f);
    const float diagonal = TravelAngle(screen, {85, 85}, 1.5f);
    EXPECT_NEAR(diagonal, (right + up) / 2, 5.0f) << "right " << right << " up " << up;
  }
}

TEST(GameFeel, AFlickWithinOneFrameSteers) {
  // Down, two moves and the finger held still, all before the first step that sees it.
  const Vector2 from{270, 500};
  LevelTestWorld game({{0.101, TouchPhase::Began, from},
                       {0.103, TouchPhase::Moved, from + Vector2{30, 30}},
                       {0.105, TouchPhase::Moved, from + Vector2{60, 60}},
                       {1.6, TouchPhase::Ended, from + Vector2{60, 60}}});
  const Vector3 start = game.Player().WorldPosition();
  game.Step(80);
  const Vector3 d = game.Player().WorldPosition() - start;
  EXPECT_GT(std::hypot(d.x, d.z), 1.0f);
  EXPECT_EQ(game.Status("input"), "pressed 1 moved 1 released 1");
}

// A place on the play screen's safe panel, by its path below it ("Shop/SizeUpButton").
Transform& OnPlayScreen(lump::World& world, std::string_view path) {
  Transform* safe = world.FindObjectOfType<LevelHud>()->transform().Parent();
  Transform* found = safe->Find(path);
  EXPECT_NE(found, nullptr) << path;
  return *found;
}

Vector2 CentreOf(lump::World& world, std::string_view path) {
  return OnPlayScreen(world, path).GetComponent<RectTransform>()->ScreenRect().Center();
}

bool IsHintShown(lump::World& world) {
  return OnPlayScreen(world, "Onboarding/Hint").gameObject().ActiveSelf();
}

int CountLines(const MemoryLogSink& log, const std::string& line) {
  int count = 0;
  for (const std::string& l : log.Lines()) count += l.find(line) != std::string::npos;
  return count;
}

TEST(GameFeel, TapsUnderTheCompletedBadgeBuyNothing) {
  LevelTestWorld::Options options;
  options.saveRecord = R"({"LevelIndex":0,"MoneyBalance":100000})";
  // The positions are those of the shipped layout on 540 x 960.
  LevelTestWorld probe({}, options);
  const Vector2 next = CentreOf(probe.World(), "Shop/NextLevelButton");
  const Vector2 size = CentreOf(probe.World(), "Shop/SizeUpButton");
  const auto tap = [](double at, Vector2 p) {
    return std::vector<ScriptedTouchEvent>{{at, TouchPhase::Began, p},
                                           {at + 0.04, TouchPhase::Ended, p}};
  };
  std::vector<ScriptedTouchEvent> touches = tap(0.3, next);
  for (const auto& more : {tap(0.6, next), tap(0.9, size)})
    touches.insert(touches.end(), more.begin(), more.end());
  LevelTestWorld game(touches, options);
  auto& log =
      static_cast<MemoryLogSink&>(game.World().Log().AddSink(std::make_unique<MemoryLogSink>()));
  game.Step(55);  // to 1.14 s: the badge shows from the step after the purchase
  EXPECT_EQ(CountLines(log, "[PurchasableItemModel.Buy] CanBuy: True"), 1);
  EXPECT_EQ(CountLines(log, "[PurchasableItemPresenter.Awake] click purchase button"), 1)
      << "the badge takes the later taps";
  const auto record =
      game.World().FindWithTag("Main")->GetComponent<Main>()->ServiceLocator().Resolve<SaveData>();
  // The one purchase already moved the record on: the next level, afresh.
  EXPECT_EQ(record->LevelIndex, 1);
  EXPECT_EQ(record->MoneyBalance, 0);
  EXPECT_EQ(record->SizeUpLumpCurrentLevel, 1);
  EXPECT_TRUE(game.Machine().EqualsCurrentState(GameState::Completed));
}

TEST(GameFeel, TheHintShowsOnAFreshSaveUntilTheFirstSteeringDrag) {
  testing::TestFolder data;
  LevelTestWorld::Options options;
  options.dataDir = data.File("data");
  {
    LevelTestWorld game(Drag({270, 500}, {0, 100}, 1.0), options);
    EXPECT_EQ(game.Status("hint"), "showing");
    EXPECT_TRUE(IsHintShown(game.World()));
    game.Step(10);
    EXPECT_EQ(game.Status("hint"), "done");
    EXPECT_FALSE(IsHintShown(game.World()));
  }
  LevelTestWorld nextStart({}, options);
  EXPECT_EQ(nextStart.Status("hint"), "done");
  EXPECT_FALSE(IsHintShown(nextStart.World()));
}

}  // namespace
}  // namespace lump
