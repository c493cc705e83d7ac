#pragma once
// The game in an SDL window with an OpenGL ES 3.0 context: the frame loop
// at the display rate, quit on close or Escape, game time paused while the
// app is in the background.
//
// With --screenshot FILE it runs fixed frames of --frame-time up to the game
// time --screenshot-at, writes that frame as a PNG and exits. With
// --headless, or with no display, the window is made by SDL's offscreen
// driver (EGL), which renders the same pixels with no display at all.

#include <memory>

#include "platform/app/app_options.h"

namespace lump {

class World;

class WindowShell {
 public:
  // Opens the window, builds the game and loads its scene. Throws like
  // GameApp, and for a window or context that cannot be made.
  explicit WindowShell(const AppOptions& options);
  ~WindowShell();

  // Runs until the player quits, SIGINT/SIGTERM, or --frames/--seconds have
  // run (or until the screenshot is written); writes --report at each of
  // these ends. Returns the exit status.
  int Run();

  // One frame of `dt` seconds after handling SDL's events; false, running
  // nothing, once the player asked to quit or the run's limits are reached.
  bool Frame(float dt);
  lump::World& World();

 private:
  struct Parts;
  std::shared_ptr<Parts> _parts;  // shared with the frame loop (RunMainLoop)
};

}  // namespace lump
