#include "game_flow/input_status.h"

#include <cstdio>

namespace lump {

void InputStatus::Step(const InputController& input, StatusBoard& board) {
  // A press first seen after the finger already moved (a flick within one frame) moved too.
  const bool moved = input.IsMove()
                         ? input.DeltaInputPosition().SqrMagnitude() > 0
                         : input.IsPressed() && input.InputPosition() != input.PressedPosition();
  if (!input.IsPressed() && !moved && !input.IsReleased()) return;
  _pressed += input.IsPressed();
  _moved += moved;
  _released += input.IsReleased();
  char text[64];
  std::snprintf(text, sizeof text, "pressed %d moved %d released %d", _pressed, _moved, _released);
  board.Set("input", text);
}

}  // namespace lump
