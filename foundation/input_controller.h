#pragma once
// The per-fixed-step picture of one drag, built from the engine's pointer
// picture: the first touch on a touch device, mouse button 0 otherwise.
// Stepped once at the start of every fixed step; the picture then holds for
// the whole step. Positions are pixels from the bottom-left corner; a
// normalised vector has x divided by the screen width and y by its height.
//
// A touch in its ended phase still counts as down, so a lifted finger is
// reported released in the step after the one in which it lifted.
//
// The press position is where the finger went down, even when the first step
// that sees the touch sees it already moved (a quick flick within one frame).
// Uniform positions divide both axes by the shorter screen side, so a drag's
// angle on screen is its angle in these units on any aspect ratio.

#include "platform/core/vector.h"
#include "platform/input/pointer_source.h"

namespace lump {

class InputController {
 public:
  // `pointer` is the frame's pointer picture (the world's InputSystem::State())
  // and must outlive the controller.
  explicit InputController(const PointerState& pointer) : _pointer(&pointer) {}

  void ManualFixedUpdate();

  bool IsPressed() const { return _isPressed; }
  bool IsDown() const { return _isDown; }
  bool IsMove() const { return _isMove; }
  bool IsReleased() const { return _isReleased; }
  bool IsUp() const { return _isUp; }
  bool PrevIsDown() const { return _prevIsDown; }
  bool PrevIsUp() const { return _prevIsUp; }
  Vector3 PressedPosition() const { return _pressedPosition; }
  Vector3 BeforeInputPosition() const { return _beforeInputPosition; }
  Vector3 InputPosition() const { return _inputPosition; }
  Vector3 DeltaInputPosition() const { return _deltaInputPosition; }
  Vector3 DeltaInputPositionNormalizedScreen() const { return _deltaInputPositionNormalizedScreen; }
  Vector3 NormalizedInputPosition() const { return _normalizedInputPosition; }
  Vector3 NormalizedCentroidInputPosition() const { return _normalizedCentroidInputPosition; }
  Vector3 DiffPressedInputPosition() const { return _diffPressedInputPosition; }
  Vector3 DiffPressedInputPositionNormalizedScreen() const {
    return _diffPressedInputPositionNormalizedScreen;
  }
  Vector3 Direction() const { return _direction; }
  Vector3 DeltaDirection() const { return _deltaDirection; }
  float InputForwardAxis() const { return _inputForwardAxis; }
  float InputRightAxis() const { return _inputRightAxis; }
  Vector3 UniformInputPosition() const { return Uniform(_inputPosition); }
  Vector3 UniformPressedPosition() const { return Uniform(_pressedPosition); }

 private:
  void SampleTouch();
  void SampleMouse();
  void SetPosition(Vector3 p);
  void UpdateEdges();
  void UpdateMovement(Vector3 oldPosition);
  Vector3 NormalizedScreen(Vector3 v) const;
  Vector3 Uniform(Vector3 v) const;
  Vector3 DownPosition() const;

  const PointerState* _pointer;
  bool _isPressed = false;
  bool _isDown = false;
  bool _isMove = false;
  bool _isReleased = false;
  bool _isUp = false;
  bool _prevIsDown = false;
  bool _prevIsUp = false;
  bool _isUpdateOnce = false;
  Vector3 _pressedPosition;
  Vector3 _beforeInputPosition;
  Vector3 _inputPosition;
  Vector3 _deltaInputPosition;
  Vector3 _deltaInputPositionNormalizedScreen;
  Vector3 _normalizedInputPosition{0.5f, 0.5f, 0.5f};
  Vector3 _normalizedCentroidInputPosition;
  Vector3 _diffPressedInputPosition;
  Vector3 _diffPressedInputPositionNormalizedScreen;
  Vector3 _direction;
  Vector3 _deltaDirection;
  float _inputForwardAxis = 0;
  float _inputRightAxis = 0;
};

}  // namespace lump
