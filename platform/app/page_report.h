#pragma once
// What the window shell tells the page about the running game (keys in
// docs/web.md): the GL context, the state, the frame count and the pointer
// as the input service sampled it for the game. Costs nothing but a few
// counters on the desktop, where there is no page.

#include <cstdint>
#include <string>

#include "platform/input/pointer_source.h"

namespace lump {

class PageReport {
 public:
  void ContextReady(const std::string& glVersion);
  void Running();
  // After each frame, with the pointer picture that frame's behaviours saw.
  void FrameDone(const PointerState& pointer);

 private:
  int64_t _frames = 0;
  int _presses = 0, _moves = 0, _releases = 0;
};

}  // namespace lump
