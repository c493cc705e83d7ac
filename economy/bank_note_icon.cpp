/*
 * Plays a bank note's throw by letting three timers drive its scale, alpha and position. Awake
 * creates the timers and hooks a curve to each, BeginAnim starts them, and FixedUpdate advances
 * them by hand, so Awake must have run before either.
 */
#include "economy/bank_note_icon.h"

#include <algorithm>

#include "platform/core/world.h"

namespace lump {

float BankNoteIcon::LastKeyTime(const AnimationCurve& curve) {
  return curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
}

void BankNoteIcon::Awake() {
  const Time& clock = world().Time();
  _scaleAnimationTimer.emplace(clock, LastKeyTime(_scaleAnimationCurve));
  _fadeAnimationTimer.emplace(clock, LastKeyTime(_fadeAnimationCurve));
  _positionAnimationTimer.emplace(clock, LastKeyTime(_positionYAnimationCurve));
  _scaleAnimationTimer->OnUpdate.Add([this](float rate) {
    const float s = _scaleAnimationCurve.Evaluate(rate);
    transform().SetLocalScale({s, s, s});
  });
  _fadeAnimationTimer->OnUpdate.Add([this](float rate) {
    if (!_image) return;
    // The colour is read back first so that only its alpha changes.
    Color c = _image->GetColor();
    c.a = _fadeAnimationCurve.Evaluate(rate);
    _image->SetColor(c);
  });
  _positionAnimationTimer->OnUpdate.Add([this](float rate) {
    // The sideways drift grows linearly with the rate: a draw of 20 gives x = 10 at rate 0.5.
    SetLocalPosition(
        {std::clamp(rate, 0.0f, 1.0f) * _randomPositionX, _positionYAnimationCurve.Evaluate(rate)});
  });
}

void BankNoteIcon::FixedUpdate() {
  _scaleAnimationTimer->ManualFixedUpdate();
  _fadeAnimationTimer->ManualFixedUpdate();
  _positionAnimationTimer->ManualFixedUpdate();
}

void BankNoteIcon::BeginAnim() {
  Show();
  _scaleAnimationTimer->Start();
  _fadeAnimationTimer->Start();
  _positionAnimationTimer->Start();
  // The position callback reads this member at each update, so one draw holds for the whole throw.
  _randomPositionX = world().Random().Range(_positionXRandomRange.x, _positionXRandomRange.y);
}

void BankNoteIcon::SetLocalPosition(Vector2 p) {
  if (_rectTransform) _rectTransform->SetAnchoredPosition(p);
}

void BankNoteIcon::SetImageEnabled(bool enabled) {
  if (_image) _image->SetEnabled(enabled);
}

}  // namespace lump
