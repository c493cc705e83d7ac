#include "platform/input/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lump {
namespace {

constexpr int kWidth = 100, kHeight = 200;

// Real SDL: events go through SDL_PushEvent and SDL's queue into a window of
// the offscreen driver, which needs no display.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SdlInput::SetHints();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    _window = SDL_CreateWindow("input", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(_window, nullptr) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    _input = std::make_unique<SdlInput>(_window);
  }
  void TearDown() override {
    _input.reset();
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(_window);
    SDL_PushEvent(&e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(_window);
    SDL_PushEvent(&e);
  }
  void Key(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.windowID = SDL_GetWindowID(_window);
    SDL_PushEvent(&e);
  }
  // Frames are 0.1 s of game time apart.
  PointerState Frame() {
    _input->PumpEvents();
    PointerState s;
    _input->Sample(_time, s);
    _time += 0.1;
    return s;
  }

  double _time = 0;

  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlInput> _input;
};

TEST_F(SdlInputTest, FirstFingerIsFollowedInPixelsFromBottomLeft) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
  PointerState s = Frame();
  ASSERT_EQ(s.touchCount, 1);
  EXPECT_TRUE(s.isTouchSource);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(s.touches[0].position.x, 25.0f);
  EXPECT_FLOAT_EQ(s.touches[0].position.y, 150.0f);
  EXPECT_EQ(s.screenWidth, kWidth);
  EXPECT_EQ(s.screenHeight, kHeight);

  EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Stationary);
  Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);  // not the followed finger
  Finger(SDL_FINGERMOTION, 7, 0.5f, 1.0f);
  s = Frame();
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(s.touches[0].position.x, 50.0f);
  EXPECT_FLOAT_EQ(s.touches[0].position.y, 0.0f);
  Finger(SDL_FINGERUP, 7, 0.5f, 1.0f);
  EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Frame().touchCount, 0);
}

TEST_F(SdlInputTest, TapWithinOneFrameIsBeganThenEnded) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Frame().touchCount, 0);
}

TEST_F(SdlInputTest, MouseButtonZeroAndNoSynthesisedDuplicates) {
  MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0);
  PointerState s = Frame();
  EXPECT_TRUE(s.mouseButton0.wentDown);
  EXPECT_TRUE(s.mouseButton0.held);
  EXPECT_FALSE(s.isTouchSource);
  EXPECT_EQ(s.touchCount, 0);  // no touch made from the mouse
  EXPECT_FLOAT_EQ(s.mousePosition.x, 10.0f);
  EXPECT_FLOAT_EQ(s.mousePosition.y, kHeight - 1.0f);

  s = Frame();
  EXPECT_FALSE(s.mouseButton0.wentDown);
  EXPECT_TRUE(s.mouseButton0.held);
  MouseButton(SDL_MOUSEBUTTONUP, 10, 0, SDL_TOUCH_MOUSEID);  // a touch dressed as a mouse
  EXPECT_TRUE(Frame().mouseButton0.held);
  MouseButton(SDL_MOUSEBUTTONUP, 10, 0);
  s = Frame();
  EXPECT_TRUE(s.mouseButton0.wentUp);
  EXPECT_FALSE(s.mouseButton0.held);
}

TEST_F(SdlInputTest, LosingFocusPausesCancelsTheTouchAndQuitIsReported) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  Frame();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PointerState s = Frame();
  EXPECT_TRUE(_input->IsInBackground());
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Canceled);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_FALSE(_input->IsInBackground());

  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_TRUE(_input->IsInBackground());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_FALSE(_input->IsInBackground());

  EXPECT_FALSE(_input->QuitRequested());
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_TRUE(_input->QuitRequested());
}

// Held keys drag a virtual finger from the middle of the screen through mouse
// button 0: right moves it right at 0.6 screen heights a second (12 pixels a
// 0.1 s frame here), W and Left together up and to the left.
TEST_F(SdlInputTest, ArrowKeysAndWasdDragAVirtualFinger) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  PointerState s = Frame();
  EXPECT_TRUE(s.mouseButton0.wentDown);
  EXPECT_FLOAT_EQ(s.mousePosition.x, kWidth / 2.0f);
  EXPECT_FLOAT_EQ(s.mousePosition.y, kHeight / 2.0f);
  s = Frame();
  EXPECT_TRUE(s.mouseButton0.held);
  EXPECT_FALSE(s.mouseButton0.wentDown);
  EXPECT_FLOAT_EQ(s.mousePosition.x, kWidth / 2.0f + 12);
  EXPECT_FLOAT_EQ(s.mousePosition.y, kHeight / 2.0f);
  Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_W);
  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  const Vector3 before = Frame().mousePosition;
  const Vector3 after = Frame().mousePosition;
  EXPECT_NEAR(after.x - before.x, -12 / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(after.y - before.y, 12 / std::sqrt(2.0f), 1e-3f);
  Key(SDL_KEYUP, SDL_SCANCODE_W);
  Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
  s = Frame();
  EXPECT_TRUE(s.mouseButton0.wentUp);
  EXPECT_FALSE(s.mouseButton0.held);
  EXPECT_FALSE(Frame().mouseButton0.wentUp);
  // A real mouse press wins over the keys.
  MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_S);
  EXPECT_FLOAT_EQ(Frame().mousePosition.x, 10.0f);
}

// A game controller (SDL's virtual joystick, seen as a standard gamepad):
// the left stick drags the finger, a light push inside the dead zone does not.
TEST_F(SdlInputTest, AGamepadsLeftStickDragsTheVirtualFinger) {
  // The hidden test window never has focus, and SDL drops a controller's
  // events without it unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Frame();  // the controller is plugged in and opened
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr) << "the input did not open the controller: " << SDL_GetError();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 6000);  // inside the dead zone
  SDL_JoystickUpdate();
  EXPECT_FALSE(Frame().mouseButton0.held);
  // Full push down (SDL's y grows downwards): the finger moves down the screen.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickUpdate();
  PointerState s = Frame();
  EXPECT_TRUE(s.mouseButton0.wentDown);
  s = Frame();
  EXPECT_FLOAT_EQ(s.mousePosition.y, kHeight / 2.0f - 12);
  EXPECT_FLOAT_EQ(s.mousePosition.x, kWidth / 2.0f);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickUpdate();
  EXPECT_TRUE(Frame().mouseButton0.wentUp);
  SDL_JoystickDetachVirtual(device);
  Frame();
}

}  // namespace
}  // namespace lump
