/*
 * Drives routines through a World frame by frame and reads their progress from the log that
 * Runner's coroutines append to. Most checks compare the log after a known number of frames, so a
 * wait that ends too early or too late shows up.
 */
#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace lump {
namespace {

class Runner : public Behaviour {
  LUMP_COMPONENT(Runner)
 public:
  std::vector<std::string> log;

  Routine Child() {
    log.push_back("child begins");
    co_await NextFrame{};
    log.push_back("child ends");
  }
  Routine WaitThenNest(float seconds) {
    log.push_back("begin");
    co_await WaitForSeconds{seconds};
    log.push_back("waited at " + std::to_string(world().Time().FrameCount()));
    co_await Child();
    log.push_back("after child");
  }
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await FixedStep{};
    }
  }
  Routine Fails() {
    co_await NextFrame{};
    throw std::runtime_error("broken routine");
  }
};

struct RoutineTest : ::testing::Test {
  World world;
  // Declared after world, since members initialise in order and this one is created in it.
  Runner& runner = world.CreateGameObject().AddComponent<Runner>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1f);
  }
};

TEST_F(RoutineTest, WaitsOnGameTimeAndRunsNestedRoutines) {
  runner.StartRoutine(runner.WaitThenNest(0.25f));
  EXPECT_EQ(runner.log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  Frames(2);
  EXPECT_EQ(runner.log.size(), 1u);
  Frames(1);  // game time 0.3 >= 0.25
  // The child's NextFrame wait began in frame 3, so it takes one more frame to end.
  Frames(1);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"begin", "waited at 3", "child begins",
                                                  "child ends", "after child"}));
}

TEST_F(RoutineTest, TimeScaleStretchesWaits) {
  world.Time().SetTimeScale(0.5f);
  runner.StartRoutine(runner.WaitThenNest(0.25f));
  Frames(5);  // game time 0.25 at frame 5
  EXPECT_EQ(runner.log.at(1), "waited at 5");
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutines) {
  RoutineId id = runner.StartRoutine(runner.Forever());
  world.Frame(0.02f);
  // One tick from the start itself and one from the single 0.02 fixed step in this frame.
  EXPECT_EQ(runner.log.size(), 2u);
  runner.StopRoutine(id);
  world.Frame(0.02f);
  EXPECT_EQ(runner.log.size(), 2u);

  runner.StartRoutine(runner.Forever());
  runner.gameObject().SetActive(false);
  runner.gameObject().SetActive(true);
  world.Frame(0.02f);
  // The third entry is the tick from the second StartRoutine call; a routine that survived would
  // have added a fourth.
  EXPECT_EQ(runner.log.size(), 3u) << "deactivating the object stops its routines";
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndTheLoopGoesOn) {
  auto& sink = static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
  // Fails waits once before it throws, so the exception surfaces inside a world frame and not in
  // StartRoutine.
  runner.StartRoutine(runner.Fails());
  Frames(2);
  EXPECT_TRUE(sink.Contains("broken routine"));
}

}  // namespace
}  // namespace lump
