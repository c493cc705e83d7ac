#pragma once
// The level-result screen: a completed and a failed pop-up, each held for a
// fixed time by a routine that Main runs to its end, and the retry button,
// whose click is reported for exactly one fixed step and then consumed.

#include "foundation/flag_watcher.h"
#include "game_flow/level_result_ui_animation.h"
#include "platform/core/behaviour.h"
#include "platform/ui/button.h"

namespace lump {

class UIManager final : public Behaviour {
  LUMP_COMPONENT(UIManager)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_completedLevelAnimation", _completedLevelAnimation);
    v.Required("_failedLevelAnimation", _failedLevelAnimation);
    v("_keepCompletedLevelDuration", _keepCompletedLevelDuration);
    v("_keepFailedLevelDuration", _keepFailedLevelDuration);
    v.Required("_retryButton", _retryButton);
  }

  void Awake() override;
  void FixedUpdate() override;

  // Both result images hidden and at rest.
  void Initialize();
  Routine CompletedLevel();
  Routine FailedLevel();
  bool IsClickedRetryButton() const { return _retryFlagWatcher.IsFlagged(); }

 private:
  Ref<LevelResultUIAnimation> _completedLevelAnimation;
  Ref<LevelResultUIAnimation> _failedLevelAnimation;
  float _keepCompletedLevelDuration = 2.5f;
  float _keepFailedLevelDuration = 2.0f;
  Ref<Button> _retryButton;
  bool _isClickedRetryButton = false;
  FlagWatcher _retryFlagWatcher{false, true};
  Subscription _retryClick;
};

}  // namespace lump
