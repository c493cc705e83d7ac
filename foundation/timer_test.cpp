/*
 * Drives timers by hand against a clock that the tests move, then checks the rates, completions
 * and state flags that come back. For Timer, most tests go through StepAt, which advances the
 * clock, takes one fixed update per time and records what the events deliver. AccumulateTimer
 * instead sums the deltas passed to Update.
 */
#include "foundation/timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/accumulate_timer.h"
#include "foundation/stepped_clock_for_tests.h"

namespace lump {
namespace {

// What a timer reported while stepped at the given clock values.
struct Reports {
  std::vector<float> rates;
  int completions = 0;
};

Reports StepAt(SteppedClockForTests& clock, Timer& timer, std::initializer_list<double> times) {
  Reports r;
  timer.OnUpdate.Add([&](float rate) { r.rates.push_back(rate); });
  timer.OnCompleted.Add([&] {
    EXPECT_TRUE(timer.IsCompleted()) << "completed while its handlers run";
    ++r.completions;
  });
  for (double t : times) {
    clock.AdvanceTo(t);
    timer.ManualFixedUpdate();
  }
  // The handlers hold references to the local r, so they must be gone before it is returned. This
  // also lets a test call StepAt again on the same timer.
  timer.OnUpdate.Clear();
  timer.OnCompleted.Clear();
  return r;
}

TEST(Timer, ReportsRatesThenCompletesWithoutAnUpdate) {
  for (bool loop : {false, true}) {
    SteppedClockForTests clock(1.0f);
    // A start away from zero shows that the rate counts from the start time: at 11 it is (11 - 10)
    // / 2 = 0.5.
    clock.AdvanceTo(10);
    Timer timer(clock.Time(), 2);
    timer.EnabledLoop(loop);
    timer.Start();
    Reports r = StepAt(clock, timer, {10, 11, 12});
    EXPECT_EQ(r.rates, (std::vector<float>{0, 0.5f}));
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(timer.Rate(), -1);
    EXPECT_FALSE(timer.IsCompleted());
    EXPECT_EQ(timer.IsStarted(), loop);
    if (loop) {
      EXPECT_EQ(timer.StartTime(), 12) << "a loop restarts at the completing step";
    }
  }
}

TEST(Timer, IdleTimersDoNothingAndOffsetMovesTheRunForward) {
  SteppedClockForTests clock(0.5f);
  Timer timer(clock.Time(), 1);
  EXPECT_TRUE(StepAt(clock, timer, {1, 2}).rates.empty()) << "never started";
  timer.Start();
  // The run starts at clock 2, so without the offset the step at 2 would report 0 instead of 0.5.
  timer.OffsetTime(0.5f);
  EXPECT_EQ(StepAt(clock, timer, {2}).rates, std::vector<float>{0.5f});
  timer.Stop();
  EXPECT_TRUE(StepAt(clock, timer, {3}).rates.empty());
  EXPECT_FALSE(timer.IsStarted());
}

TEST(Timer, PerCallHandlersRunAfterTheEvents) {
  SteppedClockForTests clock(1.0f);
  Timer timer(clock.Time(), 1);
  std::vector<int> order;
  timer.OnUpdate.Add([&](float) { order.push_back(1); });
  timer.OnCompleted.Add([&] { order.push_back(3); });
  timer.Start();
  timer.ManualUpdate([&](float) { order.push_back(2); }, [&] { order.push_back(4); });
  // The call at time 0 gave 1 and 2. This step reaches the duration, so it adds only 3 and 4.
  clock.AdvanceTo(1);
  timer.ManualUpdate([&](float) { order.push_back(2); }, [&] { order.push_back(4); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Timer, ZeroDurationCompletesOnTheFirstStepAfterItsStart) {
  SteppedClockForTests clock(1.0f);
  Timer timer(clock.Time(), 0);
  timer.Start();
  Reports atStart = StepAt(clock, timer, {0});
  EXPECT_TRUE(atStart.rates.empty());
  EXPECT_EQ(atStart.completions, 0);
  // Zero elapsed over zero duration is 0/0, hence NaN.
  EXPECT_TRUE(std::isnan(timer.Rate()));
  EXPECT_EQ(StepAt(clock, timer, {1}).completions, 1);
}

TEST(AccumulateTimer, FiresOnceWhenTheSumExceedsTheDuration) {
  SteppedClockForTests clock(0.25f);
  int fired = 0;
  AccumulateTimer timer(clock.Time(), 1, [&] { ++fired; });
  timer.Update(5);
  EXPECT_EQ(fired, 0) << "dormant before Begin";
  timer.Begin();
  timer.Update(0.5f);
  timer.Update(0.5f);
  EXPECT_EQ(fired, 0) << "1.0 does not exceed 1";
  timer.Update(0.5f);
  timer.Update(0.5f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(timer.IsElapsed());
  // A second Begin starts a new sum, which passes 1 on the fifth step, at 1.25.
  timer.Begin();
  for (int i = 0; i < 5; ++i) timer.Update();  // a fixed step of 0.25 each
  EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace lump
