#include "foundation/global_hit_stopper.h"

namespace lump {

void GlobalHitStopper::StartDelay(float realDelayTime, float delayTimeScale,
                                  bool isReverseFixedTimeScaleWhenStartDelay) {
  _tmpTimeScale = isReverseFixedTimeScaleWhenStartDelay ? _time->TimeScale() : 1.0f;
  _time->SetTimeScale(delayTimeScale);
  _hitStopTimer.emplace(*_time, realDelayTime * delayTimeScale);
  _hitStopTimer->OnCompleted.Add([this] { _time->SetTimeScale(_tmpTimeScale); });
  _hitStopTimer->Start();
}

void GlobalHitStopper::Update() {
  if (!_hitStopTimer) return;
  _hitStopTimer->ManualUpdate();
  // Dropped here, not in its own completion handler, which still runs inside the timer.
  if (!_hitStopTimer->IsStarted()) _hitStopTimer.reset();
}

}  // namespace lump
