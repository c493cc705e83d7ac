#pragma once
// Shows the drag the game saw on the world's status board, as
// "input" -> "pressed 1 moved 12 released 1": presses, fixed steps in which
// a held finger moved (a press seen already away from where it went down
// counts), and releases. The browser test and headless reports
// read it; it changes only on those edges, so a quiet step costs nothing.

#include "foundation/input_controller.h"
#include "platform/core/status_board.h"

namespace lump {

class InputStatus {
 public:
  void Step(const InputController& input, StatusBoard& board);

 private:
  int _pressed = 0;
  int _moved = 0;
  int _released = 0;
};

}  // namespace lump
