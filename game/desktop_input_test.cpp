// The whole game in a window on SDL's offscreen driver: arrow keys and a
// gamepad's left stick steer the lump as a drag does.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/window_shell.h"
#include "platform/core/test_folder.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/player.h"

namespace lump {
namespace {

class DesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hidden window never has focus; SDL drops controller events without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    _options.headless = true;
    _options.seed = 5;
    _options.dataDir = _folder.File("data");
    // A small window: the software renderer draws every frame.
    _options.screenWidth = 135;
    _options.screenHeight = 240;
    _shell = std::make_unique<WindowShell>(_options);
    Run(1.0);  // the level settles
  }

  void Run(double seconds) {
    for (int i = 0; i < seconds * 60; ++i) ASSERT_TRUE(_shell->Frame(1.0f / 60));
  }

  // Where the lump went during `seconds`, along the camera's flat right and forward.
  Vector2 Travel(double seconds) {
    Player* player = _shell->World().FindObjectOfType<Player>();
    Camera* camera = Camera::Main(_shell->World());
    EXPECT_TRUE(player && camera);
    if (!player || !camera) return {};
    const Vector3 from = player->transform().Position();
    Run(seconds);
    const Vector3 moved = player->transform().Position() - from;
    const Vector3 right = camera->transform().Right();
    const Vector3 forward = camera->transform().Forward();
    const auto flat = [](Vector3 v) { return Vector3{v.x, 0, v.z}.Normalized(); };
    return {Vector3::Dot(moved, flat(right)), Vector3::Dot(moved, flat(forward))};
  }

  static void Key(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
  }

  testing::TestFolder _folder;
  AppOptions _options;
  std::unique_ptr<WindowShell> _shell;
};

TEST_F(DesktopInputTest, ArrowKeysSteerTheLump) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  const Vector2 right = Travel(1.5);
  EXPECT_GT(right.x, 1.0f);
  EXPECT_LT(std::abs(right.y), right.x / 2);
  Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_W);
  Run(0.5);  // turning
  const Vector2 up = Travel(1.5);
  EXPECT_GT(up.y, 1.0f);
  EXPECT_LT(std::abs(up.x), up.y / 2);
}

TEST_F(DesktopInputTest, AGamepadsLeftStickSteersTheLump) {
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Run(0.1);  // plugged in and opened
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);  // full left
  const Vector2 left = Travel(1.5);
  EXPECT_LT(left.x, -1.0f);
  EXPECT_LT(std::abs(left.y), -left.x / 2);
  SDL_JoystickDetachVirtual(device);
}

}  // namespace
}  // namespace lump
