#pragma once
// A bank note thrown from the balance each time it grows: it scales, fades
// and rises along three authored curves, drifting sideways by a random
// amount. Each curve has its own timer, as long as its last key, and is read
// at the timer's rate (0 to 1). When the timers run out the note stays as
// its last update left it.

#include <optional>

#include "foundation/timer.h"
#include "platform/core/animation_curve.h"
#include "platform/core/behaviour.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace lump {

class BankNoteIcon final : public Behaviour {
  LUMP_COMPONENT(BankNoteIcon)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_rectTransform", _rectTransform);
    v("_image", _image);
    v("_scaleAnimationCurve", _scaleAnimationCurve);
    v("_fadeAnimationCurve", _fadeAnimationCurve);
    v("_positionYAnimationCurve", _positionYAnimationCurve);
    v("_positionXRandomRange", _positionXRandomRange);
  }

  void Awake() override;
  void FixedUpdate() override;

  void Show() { SetImageEnabled(true); }
  void Hide() { SetImageEnabled(false); }
  void BeginAnim();
  void SetLocalPosition(Vector2 p);

 private:
  void SetImageEnabled(bool enabled);
  static float LastKeyTime(const AnimationCurve& curve);

  Ref<RectTransform> _rectTransform;
  Ref<UiImage> _image;
  AnimationCurve _scaleAnimationCurve;
  AnimationCurve _fadeAnimationCurve;
  AnimationCurve _positionYAnimationCurve;
  Vector2 _positionXRandomRange;
  std::optional<Timer> _scaleAnimationTimer;
  std::optional<Timer> _fadeAnimationTimer;
  std::optional<Timer> _positionAnimationTimer;
  float _randomPositionX = 0;
};

}  // namespace lump
