#include "game_flow/input_status.h"

#include <cstdio>

namespace lump {

void InputStatus::Step(const InputController& input, StatusBoard& board) {
  const bool moved = input.IsMove() && input.DeltaInputPosition().SqrMagnitude() > 0;
  if (!input.IsPressed() && !moved && !input.IsReleased()) return;
  _pressed += input.IsPressed();
  _moved += moved;
  _released += input.IsReleased();
  char text[64];
  std::snprintf(text, sizeof text, "pressed %d moved %d released %d", _pressed, _moved, _released);
  board.Set("input", text);
}

}  // namespace lump
