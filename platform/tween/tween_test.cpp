/*
 * Drives tweens through whole world frames, so the tween system, the fades and the waiting routine
 * are tested together. Frames advances the world in steps of 0.1 seconds unless told otherwise,
 * and the expected opacities follow from the number of steps. Actions and routines write to a
 * shared log whose order is then compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/canvas_group_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"

namespace lump {
namespace {

class Waiter : public Behaviour {
  LUMP_COMPONENT(Waiter)
 public:
  // The routine keeps a reference to `log`, so the log must outlive any frame in which the routine
  // can resume.
  Routine WaitAndLog(std::shared_ptr<Tween> tween, std::vector<std::string>& log) {
    co_await WaitForCompletion(tween);
    log.push_back("resumed in frame " + std::to_string(world().Time().FrameCount()));
  }
};

struct TweenTest : ::testing::Test {
  // Must stay the first member: the system, the panel and the group are initialized from it in
  // declaration order.
  World world;
  TweenSystem& tweens = world.Install(std::make_unique<TweenSystem>(world));
  GameObject& panel = world.CreateGameObject("Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  std::vector<std::string> log;

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

TEST_F(TweenTest, FadesOnGameTimeFromTheValueAtItsFirstFrame) {
  auto fade = Fade(group, 1.0f, 0.4f, Ease::Linear);
  group.SetAlpha(0.2f);  // set after making the tween: still where it starts
  // One step is a quarter of the duration: 0.2 + 0.8 * 0.25 = 0.4.
  Frames(1);
  EXPECT_NEAR(group.Alpha(), 0.4f, 1e-5f);
  world.Time().SetTimeScale(0.5f);
  // At half speed two steps add 0.1 seconds of game time, so the tween is half way: 0.2 + 0.8 *
  // 0.5 = 0.6.
  Frames(2);
  EXPECT_NEAR(group.Alpha(), 0.6f, 1e-5f);
  world.SetPaused(true);
  Frames(3);
  EXPECT_NEAR(group.Alpha(), 0.6f, 1e-5f) << "a paused world moves no tween";
  world.SetPaused(false);
  world.Time().SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(group.Alpha(), 1.0f);
  EXPECT_TRUE(fade->IsComplete());
  EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(TweenTest, EaseShapesTheWay) {
  group.SetAlpha(0);
  Fade(group, 1.0f, 1.0f, Ease::OutCubic);
  Frames(5);  // half way
  // OutCubic at 0.5 is 1 - 0.5^3 = 0.875.
  EXPECT_NEAR(group.Alpha(), 0.875f, 1e-5f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
  group.SetAlpha(0);
  auto fade = Fade(group, 1.0f, 1.0f, Ease::Linear);
  fade->OnComplete([&] { log.push_back("fade in done"); });
  Frames(3);
  fade->Kill();
  // Long enough for the fade to have finished had it still been running.
  Frames(20);
  EXPECT_NEAR(group.Alpha(), 0.3f, 1e-5f);
  EXPECT_TRUE(fade->IsKilled());
  EXPECT_FALSE(fade->IsComplete());
  EXPECT_TRUE(log.empty());
  fade->Kill();  // killing twice is harmless
}

TEST_F(TweenTest, FadeOutKillingAFadeInFallsFromWhereItStopped) {
  group.SetAlpha(0);
  auto in = Fade(group, 1.0f, 1.0f, Ease::Linear);
  in->OnComplete([&] { log.push_back("in"); });
  Frames(5);
  in->Kill();
  // Starts at the 0.5 the first fade left behind, so one step of ten gives 0.5 * 0.9 = 0.45.
  auto out = Fade(group, 0.0f, 1.0f, Ease::Linear);
  out->OnComplete([&] { log.push_back("out"); });
  Frames(1);
  EXPECT_NEAR(group.Alpha(), 0.45f, 1e-5f);
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"out"}));
}

TEST_F(TweenTest, CompletionsRunAfterEveryValueIsSetInStartOrder) {
  GameObject& other = world.CreateGameObject("Other");
  CanvasGroup& second = other.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  second.SetAlpha(0);
  // Made first, so its action runs first, yet it logs 1.000000 for the other group because both
  // values are set before either action runs.
  auto late = Fade(second, 1.0f, 0.25f);
  late->OnComplete([&] { log.push_back("second, first at " + std::to_string(group.Alpha())); });
  auto early = Fade(group, 1.0f, 0.25f);
  CanvasGroup& third = world.CreateGameObject("Third").AddComponent<CanvasGroup>();
  auto running = Fade(third, 0.5f, 5.0f);
  running->OnComplete([&] { log.push_back("never"); });
  early->OnComplete([&] {
    log.push_back("first kills the long one");
    running->Kill();
  });
  // The third step would reach 0.3 seconds and is cut to the duration of 0.25, so both short fades
  // finish in the same frame.
  Frames(3);
  EXPECT_EQ(log,
            (std::vector<std::string>{"second, first at 1.000000", "first kills the long one"}));
  // Six seconds, more than the killed tween's five, so its action would have shown up in the log.
  Frames(60);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstFrame) {
  auto fade = Fade(group, 0.0f, 0.0f);
  fade->OnComplete([&] { log.push_back("done"); });
  EXPECT_EQ(group.Alpha(), 1.0f) << "nothing moves before the next frame";
  Frames(1);
  EXPECT_EQ(group.Alpha(), 0.0f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenTest, RoutineWaitsForCompletionAfterTheAction) {
  Waiter& waiter = world.CreateGameObject("Waiter").AddComponent<Waiter>();
  auto fade = Fade(group, 0.0f, 0.45f);
  fade->OnComplete([&] { log.push_back("completed"); });
  waiter.StartRoutine(waiter.WaitAndLog(fade, log));
  // Four steps reach 0.4 of 0.45 seconds; the fifth completes the tween, and the routine resumes
  // later in that same frame.
  Frames(4);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"completed", "resumed in frame 5"}));
}

TEST_F(TweenTest, RoutineEndsWhenItsTweenDiesWithItsObject) {
  Waiter& waiter = world.CreateGameObject("Waiter").AddComponent<Waiter>();
  auto fade = Fade(group, 0.0f, 1.0f);
  fade->OnComplete([&] { log.push_back("never"); });
  waiter.StartRoutine(waiter.WaitAndLog(fade, log));
  Frames(1);
  // The tween notices the missing object only at its next Advance, where it kills itself; that
  // ends the wait in frame 2.
  world.DestroyImmediate(panel);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed in frame 2"}));
  EXPECT_TRUE(fade->IsKilled());
  EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(TweenTest, FadeWithoutATweenSystemIsAnError) {
  // Has no TweenSystem installed, so the lookup inside Fade throws before a tween is made.
  World bare;
  CanvasGroup& g = bare.CreateGameObject().AddComponent<CanvasGroup>();
  EXPECT_THROW(Fade(g, 0.0f, 1.0f), std::logic_error);
}

}  // namespace
}  // namespace lump
