#include "platform/app/web/main_loop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace lump {

#ifdef __EMSCRIPTEN__

namespace {

void RunOneFrame(void* arg) {
  auto* frame = static_cast<FrameCallback*>(arg);
  if ((*frame)()) return;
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
