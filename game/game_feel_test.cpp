// The first minutes through Main with a scripted finger: a drag goes where it points on any
// screen, a quick flick steers, the shop sells nothing under the completed pop-up, the
// first-run hint lasts until the first steering drag, every level opens on its income area,
// catches and cash-ins are seen and felt, the arrow, the pond's splash and the fall into a pit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game/level_hud.h"
#include "game/level_test_world.h"
#include "game/sign_clear_of_catch_count.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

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
  // The purchase moved the record to the next level, which starts afresh; nothing bought
  // after it was charged or applied on top.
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

std::vector<ScriptedTouchEvent> Timeline(const std::string& name) {
  return ScriptedPointerSource::ReadFile(LUMP_SOURCE_DIR "/game/testdata/" + name);
}

TEST(GameFeel, EveryLevelOpensWithItsIncomeAreaInViewBelowTheHud) {
  const int count = LevelTestWorld().World().FindObjectOfType<LevelManager>()->LevelCount();
  ASSERT_GT(count, 0);
  for (int index = 0; index < count; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    LevelTestWorld game({}, LevelTestWorld::Options{index});
    const Transform* income = FindTagged<Transform>(game.World(), SceneTags::kIncomeBounds);
    ASSERT_NE(income, nullptr);
    const Vector3 p = Camera::Main(game.World())->WorldToScreenPoint(income->Position());
    const Rect playArea =
        OnPlayScreen(game.World(), "PlayArea").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(p.z, 0);
    EXPECT_TRUE(playArea.Contains({p.x, p.y})) << p.x << ", " << p.y;
  }
}

// Heading straight for the income area after a few catches: each catch pops a "+1" and
// buzzes, the cash-in buzzes once and shows one bubble that counts up to what it paid.
TEST(GameFeel, CatchesAndACashInGiveOneBubbleAndABuzzEach) {
  LevelTestWorld game(Timeline("cash_in_ahead.jsonl"));
  Player& player = game.Player();
  for (int i = 0; i < 150 && player.AbductedCount() == 0; ++i) game.Step();
  const int abducted = player.AbductedCount();
  ASSERT_GT(abducted, 1) << game.Status("player");
  // Every catch so far (cashed in or still carried) and the one cash-in.
  EXPECT_EQ(game.Status("vibration"), std::to_string(abducted + player.CaughtCount() + 1));
  const int32_t paid = FindTagged<Main>(game.World(), SceneTags::kMain)
                           ->ServiceLocator()
                           .Resolve<SaveData>()
                           ->MoneyBalance;
  Transform& bubbles = *player.transform().Find("BubbleAnchor");
  int mostBubbles = 0;
  for (int i = 0; i < 10; ++i, game.Step())
    mostBubbles = std::max(mostBubbles, bubbles.ChildCount());
  EXPECT_EQ(mostBubbles, 1);
  const auto* text = bubbles.GetChild(0).gameObject().GetComponentInChildren<TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetText(), "$" + std::to_string(paid)) << "it counts up";
  game.Step(25);
  EXPECT_EQ(text->GetText(), "$" + std::to_string(paid));
}

TEST(GameFeel, FullAndFarFromTheIncomeAreaAnArrowPointsToIt) {
  LevelTestWorld game;
  EXPECT_NE(game.Status("arrow"), "shown");
  game.Player().UpdateCatchableVictimCount(1);  // capacity as is, nothing caught
  game.PlaceLump({40, 1.5f, 8});                // far down the stage
  for (int i = 0; i < 10; ++i) game.Drop<VictimProps>("prefabs/victims/Crate", {40.5f, 0, 8.5f});
  game.Step(40);
  ASSERT_TRUE(game.Player().IsCatchableLimit()) << game.Status("player");
  EXPECT_EQ(game.Status("arrow"), "shown");
}

// However big the lump grows, its catch count stays below the HUD: where above the core
// would reach it, the count sits in front of the core.
TEST(GameFeel, TheCatchCountStaysBelowTheHud) {
  for (int size : {1, 8, 15}) {
    SCOPED_TRACE("size level " + std::to_string(size));
    LevelTestWorld game;
    game.Player().SizeUp(size);
    game.Step(60);
    const Rect playArea =
        OnPlayScreen(game.World(), "PlayArea").GetComponent<RectTransform>()->ScreenRect();
    const Transform& count = *game.Player().transform().Find("CatchCount");
    const Vector3 p = Camera::Main(game.World())->WorldToScreenPoint(count.Position());
    EXPECT_LE(p.y, playArea.max.y);
  }
}

// The first level's "LEVEL 1" sign stands behind its income area: with the lump just in
// front of it, the sign fades out of the count's way, and comes back once the lump leaves.
TEST(GameFeel, TheWorldSignGivesWayToTheCatchCount) {
  LevelTestWorld game;
  const auto* sign = game.World().FindObjectOfType<SignClearOfCatchCount>();
  ASSERT_NE(sign, nullptr);
  const TextMesh& label = *sign->transform().Find("Label")->GetComponent<TextMesh>();
  const float shown = label.Alpha();
  const Vector3 at = sign->transform().Position();
  game.PlaceLump({at.x, 1.5f, at.z - 4});
  game.Step(40);
  EXPECT_LT(label.Alpha(), 0.3f * shown);
  game.PlaceLump({at.x, 1.5f, at.z - 30});
  game.Step(60);
  EXPECT_GT(label.Alpha(), 0.9f * shown);
}

TEST(GameFeel, RollingOverThePondSplashes) {
  LevelTestWorld game(Timeline("into_the_pond.jsonl"));
  game.Step(200);
  int splashes = 0;
  const std::string sound = game.Status("sound");
  const size_t at = sound.find("splash ");
  ASSERT_NE(at, std::string::npos) << sound;
  splashes = std::stoi(sound.substr(at + 7));
  EXPECT_GE(splashes, 2) << game.Status("lump");
  EXPECT_NE(game.Status("player").find("failed no"), std::string::npos) << "water is no pit";
}

TEST(GameFeel, ALumpThatFallsIntoAPitSinksAndItsVictimsDrop) {
  LevelTestWorld game({}, LevelTestWorld::Options{1});  // the second level has pits
  const Transform* pit = nullptr;
  std::vector<GameObject*> failing;
  game.World().FindGameObjectsWithTag(SceneTags::kFailedBounds, failing);
  ASSERT_FALSE(failing.empty());
  pit = &failing.front()->transform();
  const Vector3 beside = pit->Position() + Vector3{0, 1.5f, -7};
  game.PlaceLump(beside);
  std::vector<VictimProps*> crates;
  for (int i = 0; i < 3; ++i)
    crates.push_back(
        &game.Drop<VictimProps>("prefabs/victims/Crate", beside + Vector3{0, -1.5f, 1.2f}));
  game.Step(10);
  ASSERT_EQ(game.Player().CaughtCount(), 3);
  game.PlaceLump(pit->Position() + Vector3{0, 1.5f, 0});
  game.Step(10);
  ASSERT_TRUE(game.Machine().EqualsCurrentState(GameState::Failed));
  const float heightAtFall = game.Player().WorldPosition().y;
  game.Step(40);
  EXPECT_LT(game.Player().WorldPosition().y, heightAtFall - 1.5f) << "it sinks";
  EXPECT_EQ(game.Player().CaughtCount(), 0);
  for (VictimProps* crate : crates)
    EXPECT_LT(crate->transform().Position().y, beside.y - 1) << "out of the lump and falling";
  const Text* reason =
      OnPlayScreen(game.World(), "Result/Failed/Badge/Note/Label").GetComponent<Text>();
  EXPECT_TRUE(reason->gameObject().ActiveInHierarchy());
  EXPECT_EQ(reason->GetText(), "Fell into a pit!");
}

}  // namespace
}  // namespace lump
