#pragma once
// A world with a chosen fixed step, so tests can put the fixed-step clock at
// exact values (pick steps that are exact in binary: 1, 0.5, 0.25).

#include "platform/core/world.h"

namespace lump {

class SteppedClockForTests {
 public:
  explicit SteppedClockForTests(float step) : _step(step) {
    _world.Time().SetFixedDeltaTime(step);
    _world.Time().SetMaximumDeltaTime(1000);
    _world.Time().SetMaxFixedStepsPerFrame(1000);
  }
  // Runs fixed steps until the clock reads `seconds`.
  void AdvanceTo(double seconds) {
    while (_world.Time().FixedTime() < seconds) _world.Frame(_step);
  }
  // One frame of `realSeconds` of wall clock (scaled by the time scale).
  void Frame(float realSeconds) { _world.Frame(realSeconds); }
  lump::Time& Time() { return _world.Time(); }

 private:
  float _step;
  World _world;
};

}  // namespace lump
