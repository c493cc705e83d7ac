// The window shell on SDL's offscreen driver, fed real SDL events.

#include "platform/app/window_shell.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/test_folder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace lump {
namespace {

// Tests build their own shell from _options and call Frame directly, so game time advances by the
// dt they pass, not by the wall clock.
class WindowShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell loads its scene while being constructed, so this file must exist first.
    _folder.Write("assets/scenes/Empty.json", R"({"objects": []})");
    _options.headless = true;  // the offscreen driver: no display needed
    _options.assetsDir = _folder.File("assets");
    _options.dataDir = _folder.File("data");
    _options.scene = "scenes/Empty";
    _options.screenWidth = 90;
    _options.screenHeight = 160;
  }

  static void Push(SDL_Event e) {
    // Needs a live shell: the id comes from the window whose GL context is current.
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  testing::TestFolder _folder;
  AppOptions _options;
};

TEST_F(WindowShellTest, GameTimeStopsInTheBackgroundAndResumesAfter) {
  WindowShell shell(_options);
  const Time& time = shell.World().Time();
  ASSERT_TRUE(shell.Frame(0.1f));
  EXPECT_NEAR(time.GameTime(), 0.1, 1e-6);
  // Frame pumps events before it sets the pause, so the focus loss already stops the very next
  // frame's time.
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(shell.Frame(0.1f));
  ASSERT_TRUE(shell.Frame(0.1f));
  EXPECT_TRUE(shell.World().IsPaused());
  EXPECT_NEAR(time.GameTime(), 0.1, 1e-6);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(shell.Frame(0.1f));
  EXPECT_FALSE(shell.World().IsPaused());
  EXPECT_NEAR(time.GameTime(), 0.2, 1e-6);
}

TEST_F(WindowShellTest, CloseEscapeAndQuitEndTheLoop) {
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // A fresh shell for each event, so an earlier quit request cannot end the next case.
  for (const SDL_Event& e : {WindowEvent(SDL_WINDOWEVENT_CLOSE), escape, quit}) {
    WindowShell shell(_options);
    ASSERT_TRUE(shell.Frame(0.02f));
    Push(e);
    EXPECT_FALSE(shell.Frame(0.02f)) << "event type " << e.type;
  }
}

TEST_F(WindowShellTest, TheRunEndsAtItsFramesOrGameSeconds) {
  struct Case {
    std::optional<int> frames;
    std::optional<double> seconds;
    int framesRun;
  };
  // With frames of 0.1 s, 0.5 s takes 5 frames; in the last case 0.2 s is reached after 2, well
  // before the 10 frame limit. The cap of 100 below keeps a limit that never triggers from hanging
  // the test.
  for (const Case& c : {Case{3, {}, 3}, Case{{}, 0.5, 5}, Case{10, 0.2, 2}}) {
    _options.frames = c.frames;
    _options.seconds = c.seconds;
    WindowShell shell(_options);
    int ran = 0;
    while (ran < 100 && shell.Frame(0.1f)) ++ran;
    EXPECT_EQ(ran, c.framesRun);
  }
}

TEST_F(WindowShellTest, SdlTouchesReachTheInputServiceInPixels) {
  WindowShell shell(_options);
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.touchId = 1;
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.25f;
  Push(down);
  ASSERT_TRUE(shell.Frame(0.02f));
  const PointerState& state = shell.World().Input().State();
  ASSERT_EQ(state.touchCount, 1);
  EXPECT_EQ(state.touches[0].phase, TouchPhase::Began);
  // Touches arrive normalised with y down, and the input state has y up: x is 0.5 * 90 = 45, y is
  // (1 - 0.25) * 160 = 120.
  EXPECT_FLOAT_EQ(state.touches[0].position.x, 45.0f);
  EXPECT_FLOAT_EQ(state.touches[0].position.y, 120.0f);
  EXPECT_EQ(state.screenWidth, 90);
  EXPECT_EQ(state.screenHeight, 160);
}

}  // namespace
}  // namespace lump
