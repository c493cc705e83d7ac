#pragma once
// Counts heap allocations (every global operator new) so a benchmark can
// report how many its timed loop makes, per iteration.

#include <benchmark/benchmark.h>

namespace lump {

long long AllocationsSoFar();

// Sets the counter "allocs_per_step" of `state` when it goes out of scope.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) : _state(state), _start(AllocationsSoFar()) {}
  ~AllocationCounter() {
    _state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(AllocationsSoFar() - _start), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& _state;
  long long _start;
};

}  // namespace lump
