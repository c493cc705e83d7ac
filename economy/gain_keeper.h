#pragma once
// A gain that rises while something keeps asking for it: BeginGain sets the
// rate's target to 1 and holds it for the keep duration (a new call extends
// the hold); when the hold ends the target drops back to 0. The rate chases
// its target by a fixed fraction per fixed step, and CurrentValue maps it
// onto [min, max].

#include <optional>

#include "foundation/target_value_chaser.h"
#include "foundation/timer.h"
#include "platform/core/behaviour.h"

namespace lump {

class GainKeeper final : public Behaviour {
  LUMP_COMPONENT(GainKeeper)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_chaserDeltaMultiplier", _chaserDeltaMultiplier);
    v("_keepDuration", _keepDuration);
    v("_minValue", _minValue);
    v("_maxValue", _maxValue);
  }

  void Awake() override;
  void FixedUpdate() override;

  void BeginGain();
  // Back to a rate of 0 at once; a running hold still ends as usual.
  void Reset() { _valueChaser.Sync(0); }

  float CurrentRate() const { return _valueChaser.GetCurrentValue(); }
  float CurrentValue() const;
  bool IsGaining() const { return CurrentRate() > 0.5f; }

 private:
  float _chaserDeltaMultiplier = 0;
  float _keepDuration = 0.5f;
  float _minValue = 0;
  float _maxValue = 1;
  TargetValueChaserV1 _valueChaser{0, TargetValueChaserV1::kDefaultDeltaMultiplier, 0};
  std::optional<Timer> _keepTimer;
};

}  // namespace lump
