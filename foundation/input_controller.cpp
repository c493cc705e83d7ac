/*
 * Turns the current pointer picture into press, move and release flags plus drag vectors, once per
 * fixed step. Each step samples the touch or the mouse, derives the edges by comparing with the
 * flags of the step before, then computes movement from those edges, so the three stages must run
 * in that order. A step without contact keeps the last position but clears the drag.
 */
#include "foundation/input_controller.h"

#include <algorithm>

namespace lump {

namespace {

Vector3 UnitVector(Vector3 v) {
  const float length = v.Magnitude();
  // Lengths up to 1e-5 give zero, which avoids dividing by zero when the pointer has not moved.
  return length > 1e-5f ? v / length : Vector3::Zero();
}

float AxisSign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

}  // namespace

void InputController::ManualFixedUpdate() {
  // Sampling overwrites the position, so the old one is saved first for the delta.
  const Vector3 oldPosition = _inputPosition;
  // Up is the default, and the samplers switch to down only when they find contact.
  _isDown = false;
  _isUp = true;
  if (_pointer->isTouchSource)
    SampleTouch();
  else
    SampleMouse();
  UpdateEdges();
  UpdateMovement(oldPosition);
}

void InputController::SampleTouch() {
  if (_pointer->touchCount < 1) return;
  const Touch& touch = _pointer->touches[0];
  // Leaving before SetPosition keeps the last position, and the step counts as up.
  if (touch.phase == TouchPhase::Canceled) return;
  SetPosition({touch.position.x, touch.position.y, 0});
  _isDown = true;
  _isUp = false;
}

void InputController::SampleMouse() {
  const MouseButtonState& button = _pointer->mouseButton0;
  // A button that went down and up within one picture still counts as down here, so a quick click
  // is not lost.
  if (button.wentDown || button.held) {
    SetPosition(_pointer->mousePosition);
    _isDown = true;
    _isUp = false;
  } else if (button.wentUp) {
    SetPosition(_pointer->mousePosition);
  }
}

void InputController::SetPosition(Vector3 p) {
  _inputPosition = p;
  const float width = static_cast<float>(_pointer->screenWidth);
  const float height = static_cast<float>(_pointer->screenHeight);
  _normalizedInputPosition = {p.x / width, p.y / height, p.z};
  // Maps the screen to -1..1 with 0 at the centre: x = 100 on a width of 1000 gives 0.1, then
  // -0.8. The z passes through unscaled.
  _normalizedCentroidInputPosition = {p.x / width * 2 - 1, p.y / height * 2 - 1, p.z};
}

void InputController::UpdateEdges() {
  // The edges must be read before the previous flags are overwritten below.
  _isPressed = _isDown && !_prevIsDown;
  // The first step never reports a release, although nothing was up before it.
  _isReleased = _isUp && !_prevIsUp && _isUpdateOnce;
  _isMove = _isDown && !_isPressed;
  _prevIsDown = _isDown;
  _prevIsUp = _isUp;
  _isUpdateOnce = true;
}

void InputController::UpdateMovement(Vector3 oldPosition) {
  const bool isHeld = _isDown && !_isPressed;
  // The press step is excluded, so the jump from the last drag's end to a new press is not
  // reported as movement.
  if (isHeld) {
    _beforeInputPosition = oldPosition;
    _deltaInputPosition = _inputPosition - oldPosition;
    _diffPressedInputPosition = _inputPosition - _pressedPosition;
    _direction = UnitVector(_diffPressedInputPosition);
    _deltaDirection = UnitVector(_deltaInputPosition);
    // A zero component counts as positive, so a finger held still at its press position reports 1
    // on both axes.
    _inputForwardAxis = AxisSign(_direction.y);
    _inputRightAxis = AxisSign(_direction.x);
  } else {
    _deltaInputPosition = Vector3::Zero();
    if (_isPressed) _pressedPosition = DownPosition();
    // The delta direction keeps its last value.
    _diffPressedInputPosition = Vector3::Zero();
    _direction = Vector3::Zero();
    _inputForwardAxis = 0;
    _inputRightAxis = 0;
  }
  _deltaInputPositionNormalizedScreen = NormalizedScreen(_deltaInputPosition);
  _diffPressedInputPositionNormalizedScreen = NormalizedScreen(_diffPressedInputPosition);
}

Vector3 InputController::NormalizedScreen(Vector3 v) const {
  return {v.x / static_cast<float>(_pointer->screenWidth),
          v.y / static_cast<float>(_pointer->screenHeight), 0};
}

// Where the source says the pointer went down, else where this step sees it.
Vector3 InputController::DownPosition() const {
  // Called only on a press step, when the first touch or the button has just been sampled. The
  // source's position is two-dimensional, so z comes from the sampled one.
  const std::optional<Vector2>& down = _pointer->isTouchSource
                                           ? _pointer->touches[0].downPosition
                                           : _pointer->mouseButton0.downPosition;
  return down ? Vector3{down->x, down->y, _inputPosition.z} : _inputPosition;
}

Vector3 InputController::Uniform(Vector3 v) const {
  const float side = static_cast<float>(std::min(_pointer->screenWidth, _pointer->screenHeight));
  return {v.x / side, v.y / side, 0};
}

}  // namespace lump
