/*
 * Feeds a chaser a target of 1 or 0, with a timer deciding when it falls back.
 */
#include "economy/gain_keeper.h"

#include <algorithm>

#include "platform/core/world.h"

namespace lump {

void GainKeeper::Awake() {
  _valueChaser.Sync(0);
  _keepTimer.emplace(world().Time(), _keepDuration);
  _keepTimer->OnCompleted.Add([this] { _valueChaser.SetTargetValue(0); });
}

void GainKeeper::FixedUpdate() {
  _valueChaser.SetDeltaMultiplier(_chaserDeltaMultiplier);
  _valueChaser.Update();
  _keepTimer->ManualFixedUpdate();
}

void GainKeeper::BeginGain() {
  _valueChaser.SetTargetValue(1);
  if (_keepTimer) _keepTimer->Start();
}

// With a minimum of 1 and a maximum of 3, a rate of 0.5 gives 2.
float GainKeeper::CurrentValue() const {
  return _minValue + (_maxValue - _minValue) * std::clamp(CurrentRate(), 0.0f, 1.0f);
}

}  // namespace lump
