/*
 * Drives a GlobalHitStopper against a hand-stepped clock and checks how long the slowed scale
 * lasts and which scale comes back. Each test starts a delay, runs frames until the stopper is
 * idle, then reads the clock's scale.
 */
#include "foundation/global_hit_stopper.h"

#include <gtest/gtest.h>

#include "foundation/stepped_clock_for_tests.h"

namespace lump {
namespace {

// Real frames of 0.5 s at half speed: one fixed step of 0.25 each.
int FramesUntilRestored(SteppedClockForTests& clock, GlobalHitStopper& stopper) {
  int frames = 0;
  // The cap turns a slow-down that does not end into a failed count instead of a hang.
  while (stopper.IsSlowed() && frames < 100) {
    clock.Frame(0.5f);
    stopper.Update();
    ++frames;
  }
  return frames;
}

TEST(GlobalHitStopper, SlowsForTheRealSpanThenRestores) {
  struct Case {
    bool reverse;
    float restored;
  };
  for (const Case& c : {Case{true, 0.75f}, Case{false, 1.0f}}) {
    SteppedClockForTests clock(0.25f);
    clock.Time().SetTimeScale(0.75f);
    GlobalHitStopper stopper(clock.Time());
    stopper.StartDelay(2, 0.5f, c.reverse);
    EXPECT_EQ(clock.Time().TimeScale(), 0.5f);
    // 2 s at scale 0.5 last 1 s on the slowed clock, which is four steps of 0.25.
    EXPECT_EQ(FramesUntilRestored(clock, stopper), 4) << "2 s of real time";
    EXPECT_EQ(clock.Time().TimeScale(), c.restored);
  }
}

TEST(GlobalHitStopper, ASecondDelayWhileSlowedRestoresTheSlowedScale) {
  SteppedClockForTests clock(0.25f);
  GlobalHitStopper stopper(clock.Time());
  stopper.StartDelay(2, 0.5f, true);
  // The scale in force is now 0.5, so the second call remembers 0.5 instead of the original 1.
  stopper.StartDelay(2, 0.5f, true);
  FramesUntilRestored(clock, stopper);
  EXPECT_EQ(clock.Time().TimeScale(), 0.5f);
  stopper.Update();  // idle: nothing to step
}

}  // namespace
}  // namespace lump
