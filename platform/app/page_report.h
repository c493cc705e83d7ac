#pragma once
// What the window shell tells the page about the running game (keys in
// docs/web.md): the GL context, the state, the frame count and every line of
// the world's status board as it changes. Costs nothing but a counter on the
// desktop, where there is no page.

#include <cstdint>
#include <string>

namespace lump {

class World;

class PageReport {
 public:
  void ContextReady(const std::string& glVersion);
  void Running();
  // After each frame.
  void FrameDone(const World& world);

 private:
  int64_t _frames = 0;
  uint64_t _statusSeen = 0;  // the status board's version at the last look
};

}  // namespace lump
