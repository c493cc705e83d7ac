#pragma once
// Slows the whole game (the world's time scale) for a short span of real
// time, then restores the scale. The span is measured by a Timer on the
// fixed-step clock, which runs at the slowed rate, so its duration is the real
// span times the slowed scale.

#include <optional>

#include "foundation/timer.h"

namespace lump {

class GlobalHitStopper {
 public:
  // `time` is the world's and must outlive the stopper.
  explicit GlobalHitStopper(Time& time) : _time(&time) {}
  GlobalHitStopper(const GlobalHitStopper&) = delete;
  GlobalHitStopper& operator=(const GlobalHitStopper&) = delete;

  // `delayTimeScale` must be above 0: a stopped clock would never end the slow-down.
  // With `isReverseFixedTimeScaleWhenStartDelay` the scale in force now is restored
  // afterwards; otherwise 1.
  void StartDelay(float realDelayTime, float delayTimeScale,
                  bool isReverseFixedTimeScaleWhenStartDelay);
  // Call regularly (every frame) while a slow-down may run.
  void Update();

  bool IsSlowed() const { return _hitStopTimer.has_value(); }

 private:
  Time* _time;
  float _tmpTimeScale = 1;
  std::optional<Timer> _hitStopTimer;
};

}  // namespace lump
