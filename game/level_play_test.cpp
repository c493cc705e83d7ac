// The shipped levels played through Main with a scripted finger: steering,
// catching up to the capacity, cashing in, kill and failing areas, and the
// crowd that refills.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level_test_world.h"
#include "platform/render/text_mesh.h"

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
  // The camera looks along +z, pitched 58 degrees down; x and y of the drag are
  // fractions of the screen's width and height.
  const float forwardOnGround = std::cos(58.0f * 3.1415927f / 180.0f);
  const Case cases[] = {
      {"up the screen goes away from the camera", {270, 300}, {270, 420}, {0, 0, 1}},
      {"right goes right", {200, 300}, {320, 300}, {1, 0, 0}},
      {"down-left, more sideways than its angle in pixels",
       {300, 500},
       {200, 400},
       Vector3{-100.0f / 540.0f, 0, -100.0f / 960.0f * forwardOnGround}.Normalized()},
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
  const auto* text = game.World().FindWithTag("Player")->transform().Find("CatchCount/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject().GetComponent<TextMesh>()->GetText(), "Max");
  EXPECT_TRUE(game.World()
                  .FindWithTag("Player")
                  ->transform()
                  .Find("ReleaseLine")
                  ->gameObject()
                  .GetComponent<LineRenderer>()
                  ->Enabled());
  EXPECT_EQ(game.Status("player"), "caught 10/10 abducted 0 scale 3.00 failed no");
}

}  // namespace
}  // namespace lump
