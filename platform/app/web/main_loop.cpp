#include "platform/app/web/main_loop.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/app/web/page_status.h"
#endif

namespace lump {

#ifdef __EMSCRIPTEN__

namespace {

// Once main has handed its frames to the page, nothing is left to catch what
// a frame throws: the page would only see a number. Say what happened and stop.
bool RunCaught(FrameCallback& frame) {
  try {
    return frame();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lump: %s\n", e.what());
    PublishStatus("state", std::string("Failed: ") + e.what());
    return false;
  }
}

void RunOneFrame(void* arg) {
  auto* frame = static_cast<FrameCallback*>(arg);
  if (RunCaught(*frame)) return;
  emscripten_cancel_main_loop();
  delete frame;
}

}  // namespace

void RunMainLoop(FrameCallback frame) {
  // Frame rate 0: follow the display's animation frames. The last argument
  // ends main here (the page keeps running frames), so nothing after this call
  // runs, just as nothing after a desktop loop runs before the game quits.
  emscripten_set_main_loop_arg(RunOneFrame, new FrameCallback(std::move(frame)), 0, true);
}

#else

void RunMainLoop(FrameCallback frame) {
  while (frame()) {
  }
}

#endif

}  // namespace lump
