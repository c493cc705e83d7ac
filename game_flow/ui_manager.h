#pragma once
// The level-result screen: a completed and a failed pop-up, each held for a
// fixed time by a routine that Main runs to its end, and the retry button,
// whose click is reported for exactly one fixed step and then consumed.

#include <limits>

#include "foundation/flag_watcher.h"
#include "platform/core/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace lump {

// The pop of one result image: from its base scale up to the target scale
// and back again, by the edge times, eased out; hidden until begun. Hiding
// and showing switch the image's object, so its labels go with it.
class LevelResultUIAnimation final : public Behaviour {
  LUMP_COMPONENT(LevelResultUIAnimation)

 public:
  void Reflect(FieldVisitor& v) override {
    v("levelCompleteImg", levelCompleteImg);
    v("baseScale", baseScale);
    v("targetScale", targetScale);
    v("scaleInEdgeIn", scaleInEdgeIn);
    v("scaleInEdgeOut", scaleInEdgeOut);
    v("scaleOutEdgeIn", scaleOutEdgeIn);
    v("scaleOutEdgeOut", scaleOutEdgeOut);
  }

  void Update() override;

  void Init();
  void BeginAnimation();
  bool IsPlayingAnim() const;
  // The image's scale at `t` seconds after the animation began.
  float ScaleAt(double t) const;

 private:
  void SetShown(bool shown);

  Ref<Graphic> levelCompleteImg;
  float baseScale = 1;
  float targetScale = 2;
  float scaleInEdgeIn = 0;
  float scaleInEdgeOut = 0.2f;
  float scaleOutEdgeIn = 0.3f;
  float scaleOutEdgeOut = 0.5f;
  double startTime = std::numeric_limits<double>::infinity();
};

class UIManager final : public Behaviour {
  LUMP_COMPONENT(UIManager)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_completedLevelAnimation", _completedLevelAnimation);
    v("_failedLevelAnimation", _failedLevelAnimation);
    v("_keepCompletedLevelDuration", _keepCompletedLevelDuration);
    v("_keepFailedLevelDuration", _keepFailedLevelDuration);
    v("_retryButton", _retryButton);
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
};

// A plain show/hide switch for an image; the image starts hidden.
class LevelComplete final : public Behaviour {
  LUMP_COMPONENT(LevelComplete)

 public:
  void Reflect(FieldVisitor& v) override { v("image", image); }
  void Start() override { Hide(); }
  void Show() {
    if (image) image->SetEnabled(true);
  }
  void Hide() {
    if (image) image->SetEnabled(false);
  }

 private:
  Ref<Graphic> image;
};

}  // namespace lump
