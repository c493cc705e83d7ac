#pragma once
// The raw pointer picture the engine samples once per frame: touches in their
// phases, mouse button 0 and the screen size in pixels. Positions are pixels
// from the bottom-left corner of the screen.

#include <array>
#include <optional>

#include "platform/core/vector.h"

namespace lump {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
  // Where the finger went down, when the source knows it: a press and moves
  // within one frame fold into one picture, and this keeps the press's place.
  std::optional<Vector2> downPosition;
};

struct MouseButtonState {
  bool wentDown = false;                // went down during this frame
  bool held = false;                    // is down now
  bool wentUp = false;                  // came up during this frame
  std::optional<Vector2> downPosition;  // where the button went down, as for a touch
};

struct PointerState {
  static constexpr int kMaxTouches = 10;

  // True when the source is a touch device; the mouse path serves development.
  bool isTouchSource = false;
  int touchCount = 0;
  std::array<Touch, kMaxTouches> touches{};
  MouseButtonState mouseButton0;
  Vector3 mousePosition;
  int screenWidth = 1;
  int screenHeight = 1;
};

// Fills the pointer picture for one frame. Backends: SDL (window), a
// scripted timeline (headless runs and tests).
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // Called once at the start of every frame with the game time of that frame.
  virtual void Sample(double gameTime, PointerState& state) = 0;
};

}  // namespace lump
