// The shipped levels played through Main with a scripted finger: steering,
// catching up to the capacity, cashing in, kill and failing areas, and the
// crowd that refills.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game/level_test_world.h"
#include "platform/render/text_mesh.h"
#include "player/kill_bounds.h"

namespace lump {
namespace {

using testing::LevelTestWorld;

std::vector<ScriptedTouchEvent> Drag(Vector2 from, Vector2 to, double releaseAt) {
  std::vector<ScriptedTouchEvent> touches{{0.1, TouchPhase::Began, from}};
  for (int i = 1; i <= 5; ++i)
    touches.push_back({0.1 + 0.02 * i, TouchPhase::Moved, from + (to - from) * (i / 5.0f)});
  touches.push_back({releaseAt, TouchPhase::Ended, to});
  return touches;
}

Vector3 Horizontal(Vector3 v) {
  return {v.x, 0, v.z};
}

TEST(LevelPlay, ADragSteersRelativeToTheCameraAndAReleaseCoasts) {
  struct Case {
    const char* name;
    Vector2 from, to;
    Vector3 expected;
  };
  // The camera looks along +z, pitched 58 degrees down; a drag's angle on the screen is
  // the lump's angle on the ground.
  const Case cases[] = {
      {"up the screen goes away from the camera", {270, 300}, {270, 420}, {0, 0, 1}},
      {"right goes right", {200, 300}, {320, 300}, {1, 0, 0}},
      {"down-left goes down-left at its angle in pixels",
       {300, 500},
       {200, 400},
       Vector3{-1, 0, -1}.Normalized()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelTestWorld game(Drag(c.from, c.to, 1.0));
    const Vector3 start = game.Player().WorldPosition();
    game.Step(45);  // held still after the drag: it keeps going
    Rigidbody& body = *game.Player().GetComponent<Rigidbody>();
    const Vector3 velocity = Horizontal(body.Velocity());
    EXPECT_GT(velocity.Magnitude(), 5.0f);
    EXPECT_GT(Vector3::Dot(velocity.Normalized(), c.expected), 0.99f);
    EXPECT_GT(Vector3::Dot(Horizontal(game.Player().WorldPosition() - start), c.expected), 2.0f);

    game.Step(10);  // released at 1 s: the body coasts and slows down
    const float coasting = Horizontal(body.Velocity()).Magnitude();
    EXPECT_GT(coasting, 1.0f);
    EXPECT_LT(coasting, velocity.Magnitude());
  }
}

TEST(LevelPlay, CatchingStopsAtTheCapacityAndTheCountReadsMax) {
  LevelTestWorld game;
  Player& player = game.Player();
  ASSERT_EQ(player.MaxCatchableCount(), 10);
  const Vector3 at{44, 1.5f, 6};  // a corner where nothing spawns
  game.PlaceLump(at);
  game.Step();
  ASSERT_EQ(player.CaughtCount(), 0);
  std::vector<VictimProps*> crates;
  for (int i = 0; i < 12; ++i) {
    const float a = i * 3.1415927f / 6;
    crates.push_back(&game.Drop<VictimProps>(
        "prefabs/victims/Crate", {at.x + 1.2f * std::cos(a), 0, at.z + 1.2f * std::sin(a)}));
  }
  game.Step(25);
  EXPECT_EQ(player.CaughtCount(), 10);
  int free = 0;
  for (VictimProps* crate : crates) free += crate->IsCaught() ? 0 : 1;
  EXPECT_EQ(free, 2);
  EXPECT_TRUE(player.IsCatchableLimit());
  const auto* text =
      FindTagged<Transform>(game.World(), SceneTags::kPlayer)->Find("CatchCount/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject().GetComponent<TextMesh>()->GetText(), "Max");
  EXPECT_TRUE(FindTagged<Transform>(game.World(), SceneTags::kPlayer)
                  ->Find("ReleaseLine")
                  ->gameObject()
                  .GetComponent<LineRenderer>()
                  ->Enabled());
  EXPECT_EQ(game.Status("player"), "caught 10/10 abducted 0 scale 3.00 failed no");
}

// Catches one victim of each template beside the lump standing at `at`, in this order.
std::vector<VictimBase*> CatchInOrder(LevelTestWorld& game, Vector3 at,
                                      const std::vector<std::string>& prefabs) {
  std::vector<VictimBase*> caught;
  for (const std::string& prefab : prefabs) {
    caught.push_back(&game.Drop(prefab, {at.x + 1, 0, at.z}));
    game.Step(25);
    EXPECT_TRUE(caught.back()->IsCaught()) << prefab;
  }
  return caught;
}

TEST(LevelPlay, TheIncomeBoundsPayEachCarriedVictimInCatchOrder) {
  LevelTestWorld game;
  Player& player = game.Player();
  const Vector3 at{44, 1.5f, 6};
  game.PlaceLump(at);
  game.Step();
  std::vector<AbductionData> paid;
  player.OnAbductionVictim.Add([&](const AbductionData& data) { paid.push_back(data); });
  // Weights: props 5, times each template's multiplier.
  const auto caught = CatchInOrder(
      game, at, {"prefabs/victims/Barrel", "prefabs/victims/Crate", "prefabs/victims/Car"});
  // A carried victim that is gone meanwhile is still paid, with its type and multiplier.
  game.World().DestroyImmediate(caught[1]->gameObject());
  EXPECT_EQ(player.CaughtCount(), 3);
  game.PlaceLump({25, 1.5f, 41});  // onto the cash-in pad
  game.Step(2);
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_EQ(paid[0].Victim.Get(), caught[0]);
  EXPECT_EQ(paid[0].IncomeWeight, 10);
  EXPECT_EQ(paid[1].Victim.Get(), nullptr);
  EXPECT_EQ(paid[1].IncomeWeight, 5);
  EXPECT_EQ(paid[2].Victim.Get(), caught[2]);
  EXPECT_EQ(paid[2].IncomeWeight, 30);
  EXPECT_EQ(player.CaughtCount(), 0);
  EXPECT_TRUE(caught[0]->WillKill());
  EXPECT_EQ(game.Status("player"), "caught 0/10 abducted 3 scale 3.00 failed no");
  game.Step(100);  // killed victims are gone within their delay
  EXPECT_EQ(FindTagged<Transform>(game.World(), SceneTags::kPlayer)->Find("Core")->ChildCount(), 0);
}

bool IsShown(const VictimBase& victim) {
  std::vector<MeshRenderer*> renderers;
  victim.gameObject().GetComponentsInChildren<MeshRenderer>(renderers);
  for (const MeshRenderer* r : renderers)
    if (r->Enabled()) return true;
  return false;
}

TEST(LevelPlay, AKillAreaRemovesFreeVictimsButNotCarriedOnes) {
  for (const char* prefab : {"prefabs/victims/Human", "prefabs/victims/Crate"}) {
    SCOPED_TRACE(prefab);
    LevelTestWorld game;
    const Vector3 pond{8, 0, 42};
    Ref<VictimBase> free(game.Drop(prefab, pond));
    game.Step();  // the first physics step finds it in the water
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->WillKill());
    EXPECT_FALSE(IsShown(*free)) << "hidden at once";
    game.Step(210);
    EXPECT_FALSE(free) << "destroyed within its delay";

    const Vector3 at{44, 1.5f, 6};
    game.PlaceLump(at);
    game.Step();
    VictimBase& carried = *CatchInOrder(game, at, {prefab})[0];
    game.PlaceLump({pond.x, 1.5f, pond.z});
    game.Step(5);
    EXPECT_TRUE(carried.IsCaught());
    EXPECT_FALSE(carried.WillKill());
    EXPECT_TRUE(IsShown(carried));
  }
}

TEST(LevelPlay, AHumanFleesFromTheLumpWithinItsDangerDistanceAndWalksOnWhenItHasGone) {
  // Danger distance 5 x the lump's scale 3; the lump's centre floats 1.5 above the ground.
  struct Case {
    float distance;
    bool flees;
  };
  for (const Case c : {Case{13, true}, Case{16, false}}) {
    SCOPED_TRACE(c.distance);
    LevelTestWorld game;
    const Vector3 lump{44, 1.5f, 6};
    game.PlaceLump(lump);
    game.Step();
    auto& human = game.Drop<VictimHuman>("prefabs/victims/Human", {44 - c.distance, 0, 6});
    game.Step(2);
    using State = VictimHumanAIController::State;
    EXPECT_EQ(human.AIController()->CurrentState(),
              c.flees ? State::FeelingDanger : State::Walking);
    EXPECT_EQ(human.GPUAnimationController()->CurrentAnimation().AnimationName,
              c.flees ? "Run" : "Walk");
    if (!c.flees) continue;
    game.Step(20);
    const Vector3 away = (human.WorldPosition() - game.Player().WorldPosition()).Normalized();
    EXPECT_GT(Vector3::Dot(human.transform().Forward(), Vector3{away.x, 0, away.z}.Normalized()),
              0.99f);
    EXPECT_GT(game.Player().WorldPosition().x - human.WorldPosition().x, c.distance);

    const Vector3 gone{44, 1.5f, 40};
    game.PlaceLump(gone);  // out of reach: the human turns away from where the lump now is
    const Vector3 from = human.WorldPosition();
    game.Step();
    EXPECT_EQ(human.AIController()->CurrentState(), State::Walking);
    EXPECT_EQ(human.GPUAnimationController()->CurrentAnimation().AnimationName, "Walk");
    const Vector3 walk = human.AIController()->WalkDirection();
    const Vector3 expected = (from - gone).Normalized();
    EXPECT_NEAR(walk.x, expected.x, 1e-5f);
    EXPECT_NEAR(walk.z, expected.z, 1e-5f);
  }
}

TEST(LevelPlay, AFailingAreaFailsTheLevelAndItIsRebuilt) {
  LevelTestWorld game({}, 1);  // level 2 has pits
  EXPECT_EQ(game.Status("level"), "Level2 state: Playing");
  Ref<Player> first(game.Player());
  game.PlaceLump({30, 1.5f, 75});
  game.Step();
  EXPECT_TRUE(first->IsFailed());
  EXPECT_TRUE(game.Level().IsFailed());
  game.Step(2);  // Main sees it, then enters Failed
  EXPECT_EQ(game.Status("level"), "Level2 state: Failed");
  game.Step(static_cast<int>(2.5f / LevelTestWorld::kStep));  // the result screen's hold
  EXPECT_EQ(game.Status("level"), "Level2 state: Playing");
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_FALSE(game.Player().IsFailed());
}

TEST(LevelPlay, BuyingTheNextLevelClearsOnlyTheCurrentLevel) {
  LevelTestWorld game;
  auto* economy = game.World().FindObjectOfType<EvolutionManagerBase>();
  ASSERT_NE(economy, nullptr);
  Ref<Level> first(game.Level());
  EXPECT_FALSE(first->IsCleared());
  EXPECT_FALSE(first->IsNeededRestart());
  economy->OnBuyNextLevelAuthority.Raise();
  EXPECT_TRUE(first->IsCleared());
  game.Step(static_cast<int>(4.0f / LevelTestWorld::kStep));  // the completed hold, then level 2
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(game.Status("level"), "Level2 state: Playing");
  EXPECT_FALSE(game.Level().IsCleared()) << "the handler of the level before is gone with it";
}

TEST(LevelPlay, TheCrowdRefillsToItsLimit) {
  LevelTestWorld game;
  CrowdManager& crowd = game.Crowd();
  const int limit = crowd.GetMaxCrowdCount(VictimType::Props);
  game.Step(50);
  EXPECT_EQ(crowd.GetCurrentCrowdCount(VictimType::Props), limit);
  const Vector3 at{44, 1.5f, 6};
  game.PlaceLump(at);
  game.Step();
  CatchInOrder(game, at, {"prefabs/victims/Crate", "prefabs/victims/Crate"});
  // Caught victims leave the crowd at once; the respawners fill it again.
  EXPECT_LE(crowd.GetCurrentCrowdCount(VictimType::Props), limit);
  game.Step(150);
  EXPECT_EQ(crowd.GetCurrentCrowdCount(VictimType::Props), limit);
  EXPECT_EQ(game.Status("crowd"), "Human " +
                                      std::to_string(crowd.GetMaxCrowdCount(VictimType::Human)) +
                                      " Props " + std::to_string(limit));
}

}  // namespace
}  // namespace lump

namespace lump {
namespace {

// Walking in later is the humans' own affair; nobody is born in the water.
TEST(LevelPlay, TheSpawnersPlaceNoVictimInAKillArea) {
  for (int level : {0, 2}) {
    SCOPED_TRACE(level);
    LevelTestWorld game({}, level);
    std::vector<KillBounds*> kills;
    game.Level().gameObject().GetComponentsInChildren(kills);
    std::vector<Bounds> areas;
    for (KillBounds* kill : kills) areas.push_back(kill->GetComponent<Collider>()->Bounds());
    ASSERT_FALSE(areas.empty());
    CrowdManager& crowd = game.Crowd();
    std::set<const Transform*> seen;
    for (int step = 0; step < 150; ++step) {
      game.Step();
      for (VictimType type : {VictimType::Human, VictimType::Props}) {
        const Transform& anchor = *crowd.GetSpawnAnchor(type);
        for (int i = 0; i < anchor.ChildCount(); ++i) {
          const Transform& victim = anchor.GetChild(i);
          if (!seen.insert(&victim).second) continue;
          // A step's walk from where it was placed.
          const Vector3 p = victim.Position();
          for (const Bounds& area : areas)
            EXPECT_FALSE(std::abs(p.x - area.center.x) < area.extents.x - 0.2f &&
                         std::abs(p.z - area.center.z) < area.extents.z - 0.2f)
                << victim.gameObject().Name() << " at " << p.x << ", " << p.z;
        }
      }
    }
    EXPECT_GT(seen.size(), 50u);
  }
}

}  // namespace
}  // namespace lump
