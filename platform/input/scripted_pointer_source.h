#pragma once
// A touch timeline replayed as the pointer source of headless runs and
// tests. One JSON object a line:
//   {"t": 0.50, "phase": "began", "x": 540, "y": 960}
// t in game seconds (never decreasing), x and y in pixels from the
// bottom-left corner, phase one of began, moved, stationary, ended, canceled.
// Blank lines are skipped.
//
// Each frame reports the events whose time has come, one touch as a phone
// would: moves within a frame fold into one, a touch that begins and ends
// inside one frame reports Began, then Ended the next frame, and a touch
// that is down with no event reports Stationary.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/pointer_source.h"

namespace lump {

struct ScriptedTouchEvent {
  double time = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
};

class ScriptedPointerSource final : public PointerSource {
 public:
  explicit ScriptedPointerSource(std::vector<ScriptedTouchEvent> events);

  // Throws std::runtime_error "NAME:LINE: reason" for a malformed line, a time
  // that goes back, or a phase that cannot follow the one before it.
  static std::vector<ScriptedTouchEvent> Parse(std::string_view text, const std::string& name);
  static std::vector<ScriptedTouchEvent> ReadFile(const std::string& path);

  void Sample(double gameTime, PointerState& state) override;

 private:
  bool TakeEvent(const ScriptedTouchEvent& event, PointerState& state);

  std::vector<ScriptedTouchEvent> _events;
  std::size_t _next = 0;
  bool _down = false;
};

}  // namespace lump
