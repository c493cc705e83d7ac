/*
 * Runs one income bubble from two timers, one for the fade and one for the drift, plus a count-up
 * worked out from the fixed clock. Awake builds the timers, StartAnimation starts them, and each
 * fixed step then advances both and refreshes the number. The bubble must be placed before
 * StartAnimation, which takes the current position as the origin of the drift.
 */
#include "player/income_bubble_tooltip.h"

#include <algorithm>
#include <string>

#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace lump {

void IncomeBubbleTooltip::Reflect(FieldVisitor& v) {
  v.Required("_textMeshPro", _textMeshPro);
  v("_fadeAnimationCurve", _fadeAnimationCurve);
  v("_fadeAnimationDuration", _fadeAnimationDuration);
  v("_moveAnimationCurve", _moveAnimationCurve);
  v("_moveAnimationDuration", _moveAnimationDuration);
  v("_moveFromPosition", _moveFromPosition);
  v("_moveToPosition", _moveToPosition);
  v("_countUpDuration", _countUpDuration);
}

void IncomeBubbleTooltip::Awake() {
  _fadeAnimationTimer.emplace(world().Time(), _fadeAnimationDuration);
  _fadeAnimationTimer->OnUpdate.Add(
      [this](float rate) { _textMeshPro->SetAlpha(_fadeAnimationCurve.Evaluate(rate)); });
  // The end of the fade alone destroys the bubble, so a longer move is cut short.
  _fadeAnimationTimer->OnCompleted.Add([this] { world().Destroy(gameObject()); });
  _moveAnimationTimer.emplace(world().Time(), _moveAnimationDuration);
  _moveAnimationTimer->OnUpdate.Add([this](float rate) {
    // A curve that overshoots 0 to 1 is held at the path's ends.
    const float p = Mathf::Clamp01(_moveAnimationCurve.Evaluate(rate));
    transform().SetPosition(_initialWorldPosition + _moveFromPosition +
                            (_moveToPosition - _moveFromPosition) * p);
  });
  // Hidden until the first fixed step has turned the bubble to the camera and set its place.
  _textMeshPro->SetEnabled(false);
}

void IncomeBubbleTooltip::StartAnimation(int32_t priceValue) {
  _moveAnimationTimer->Start();
  _fadeAnimationTimer->Start();
  _initialWorldPosition = transform().Position();
  _startTime = world().Time().FixedTime();
  _amount = priceValue;
  ShowCount();
}

// Counts up linearly (in doubles: amounts near the top of int32 stay exact at the end).
void IncomeBubbleTooltip::ShowCount() {
  const double elapsed = world().Time().FixedTime() - _startTime;
  const double rate = _countUpDuration > 0 ? std::min(1.0, elapsed / _countUpDuration) : 1.0;
  // The cast drops the fraction: $9 over 1 second shows $4 at 0.5 seconds, and the full $9 once
  // the rate reaches 1.
  const auto shown = static_cast<int32_t>(static_cast<double>(_amount) * rate);
  // The text is rebuilt only when the whole number changes; _shownAmount starts at -1, so a first
  // $0 is still written.
  if (shown == _shownAmount) return;
  _shownAmount = shown;
  _textMeshPro->SetText("$" + std::to_string(shown));
}

void IncomeBubbleTooltip::FixedUpdate() {
  _fadeAnimationTimer->ManualFixedUpdate();
  _moveAnimationTimer->ManualFixedUpdate();
  ShowCount();
  // Without a main camera (a scene that draws nothing) the bubble faces nowhere in particular.
  if (Camera* camera = Camera::Main(world())) transform().LookAt(camera->transform().Position());
  if (!_isTextEnabled) {
    _isTextEnabled = true;
    _textMeshPro->SetEnabled(true);
  }
}

}  // namespace lump
