#pragma once
// The one place where the desktop and the browser run frames differently.
//
// The desktop owns its thread and loops until the game quits. A browser page
// must hand control back after every frame, so there the frame runs from the
// page's animation-frame callback (emscripten_set_main_loop) instead.
//
// RunMainLoop takes ownership of the frame callback and of everything it
// captures; keep the app's state inside the callback (not in locals of main),
// because on the web RunMainLoop never returns to its caller: the page keeps
// running frames after main has been left. When the callback returns false the
// loop stops and the callback (with its state) is destroyed; on the desktop
// RunMainLoop then returns. On the web a frame that throws stops the loop
// with the page status "Failed: WHAT" (on the desktop it throws to the caller).

#include <functional>

namespace lump {

// Returns false to stop the loop.
using FrameCallback = std::function<bool()>;

void RunMainLoop(FrameCallback frame);

}  // namespace lump
