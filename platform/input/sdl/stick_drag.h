#pragma once
// Held arrow keys or WASD, or a gamepad's left stick, as a drag of a virtual
// finger: the finger goes down at the middle of the screen when a direction
// is first held, then keeps moving that way (faster the further the stick is
// pushed) and lifts once nothing is held. The game reads it exactly like a
// finger dragged across the glass, so steering needs no code of its own.

#include "platform/core/vector.h"

namespace lump {

class StickDrag {
 public:
  enum Key { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
  // Screen heights per second at full push.
  static constexpr float kSpeed = 0.6f;
  // Stick positions nearer the middle than this count as centred.
  static constexpr float kDeadZone = 0.25f;

  void SetKey(Key key, bool held);
  // Stick position, each axis -1..1, y up.
  void SetStick(float x, float y);
  // Lets go of everything (the app lost focus: key-ups will not come).
  void Release();

  struct Picture {
    bool held = false;
    bool wentDown = false;  // in this step
    bool wentUp = false;    // in this step
    Vector2 position;       // pixels from the bottom-left corner
    Vector2 downPosition;
  };
  // Advances the finger by `dt` seconds on a screen of the given size.
  Picture Step(double dt, int width, int height);

 private:
  // The held direction, its length the push (0..1).
  Vector2 Direction() const;

  int _keys = 0;
  Vector2 _stick;
  bool _held = false;
  Vector2 _position, _downPosition;
};

}  // namespace lump
