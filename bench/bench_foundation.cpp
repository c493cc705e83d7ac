// What the hand-stepped foundation pieces cost per fixed step, and whether a
// step allocates: timers, value chasers and the input controller run every
// fixed step for every behaviour that owns one.

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "foundation/input_controller.h"
#include "foundation/target_value_chaser.h"
#include "foundation/timer.h"
#include "platform/core/world.h"

namespace lump {
namespace {

// A looping timer with one listener on each event, stepped once per fixed step; each
// iteration also runs the world frame (with its one fixed step) that advances the clock.
void BM_TimerStep(benchmark::State& state) {
  World world;
  Timer timer(world.Time(), 0.5f);
  timer.EnabledLoop(true);
  float sink = 0;
  timer.OnUpdate.Add([&](float rate) { sink += rate; });
  timer.OnCompleted.Add([&] { sink += 1; });
  timer.Start();
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      world.Frame(0.02f);
      timer.ManualFixedUpdate();
    }
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TimerStep);

void BM_ChaserV3Step(benchmark::State& state) {
  TargetValueChaserV3 chaser({10, 0, -10}, 0.005f, {});
  AllocationCounter count(state);
  for (auto _ : state) {
    chaser.Update();
    benchmark::DoNotOptimize(chaser);
  }
}
BENCHMARK(BM_ChaserV3Step);

// A finger dragging in circles: press, hold and move edges every step.
void BM_InputControllerStep(benchmark::State& state) {
  PointerState pointer;
  pointer.isTouchSource = true;
  pointer.touchCount = 1;
  pointer.screenWidth = 1080;
  pointer.screenHeight = 1920;
  InputController controller(pointer);
  int step = 0;
  AllocationCounter count(state);
  for (auto _ : state) {
    Touch& touch = pointer.touches[0];
    touch.phase = step % 100 == 0 ? TouchPhase::Began : TouchPhase::Moved;
    touch.position = {540.0f + static_cast<float>(step % 37),
                      960.0f - static_cast<float>(step % 23)};
    ++step;
    controller.ManualFixedUpdate();
    benchmark::DoNotOptimize(controller);
  }
}
BENCHMARK(BM_InputControllerStep);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
