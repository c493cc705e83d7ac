#include "platform/app/window_shell.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/app/game_app.h"
#include "platform/input/sdl/sdl_input.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/render_system.h"

namespace lump {
namespace {

// A swap that returns at once (no vsync, as offscreen) would spin the CPU.
constexpr double kShortestFrame = 1.0 / 60.0;
constexpr int kBackgroundWaitMs = 100;

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sets the hints SDL must see before its video starts (the window does that).
struct SdlHints {
  SdlHints() { SdlInput::SetHints(); }
};

}  // namespace

struct WindowShell::Parts {
  explicit Parts(const AppOptions& o)
      : options(o),
        window(gl::WindowOptions{o.screenWidth, o.screenHeight, "Lump", o.headless,
                                 !IsScreenshot()}) {}

  bool IsScreenshot() const { return !options.screenshotFile.empty(); }

  AppOptions options;
  SdlHints hints;
  gl::GlWindow window;  // before the app: the device needs its context to the end
  SdlInput* events = nullptr;
  std::unique_ptr<SdlInput> ownedEvents;  // when a touch timeline is the pointer
  std::unique_ptr<GameApp> app;
};

WindowShell::WindowShell(const AppOptions& options) : _parts(std::make_unique<Parts>(options)) {
  Parts& p = *_parts;
  auto events = std::make_unique<SdlInput>(p.window.Handle());
  p.events = events.get();
  // A touch timeline (--input) replaces the pointer; SDL still reports quit and background.
  std::unique_ptr<PointerSource> pointer;
  if (options.inputFile.empty())
    pointer = std::move(events);
  else
    p.ownedEvents = std::move(events);
  p.app = std::make_unique<GameApp>(
      options, std::move(pointer),
      std::make_unique<gl::GlRenderDevice>(options.assetsDir + "/shaders"));
  if (p.window.IsOffscreen() && !options.headless && !p.IsScreenshot())
    p.app->World().Log().Warning("[App] no display: the window is drawn offscreen");
  p.app->LoadScene();
}

WindowShell::~WindowShell() = default;

lump::World& WindowShell::World() {
  return _parts->app->World();
}

bool WindowShell::Frame(float dt) {
  Parts& p = *_parts;
  p.events->PumpEvents();
  if (p.events->QuitRequested()) return false;
  lump::World& world = World();
  // A screenshot is taken at a game time, whatever the window's focus does.
  if (!p.IsScreenshot()) world.SetPaused(p.events->IsInBackground());
  world.Render().SetScreenSize(p.window.Width(), p.window.Height());
  world.Frame(dt);
  return true;
}

int WindowShell::Run() {
  Parts& p = *_parts;
  if (p.IsScreenshot()) {
    // Fixed frames, so the picture depends only on the game time asked for.
    const int64_t frames = std::max<int64_t>(
        1, static_cast<int64_t>(std::ceil(p.options.screenshotAt / p.options.frameTime - 1e-6)));
    for (int64_t i = 0; i < frames; ++i) {
      if (!Frame(p.options.frameTime)) return kExitOk;
      if (i + 1 < frames) p.window.Present();
    }
    gl::SaveScreenshotPng(p.options.screenshotFile, p.window.Width(), p.window.Height());
    char when[32];
    std::snprintf(when, sizeof when, "%.3f", World().Time().GameTime());
    World().Log().Info(std::string("[App] screenshot at ") + when + " s written to " +
                       p.options.screenshotFile);
    return kExitOk;
  }
  double last = Now();
  for (;;) {
    if (p.events->IsInBackground()) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
    double start = Now();
    if (!Frame(static_cast<float>(start - last))) return kExitOk;
    last = start;
    p.window.Present();
    double spent = Now() - start;
    if (spent < kShortestFrame * 0.5)
      SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
  }
}

}  // namespace lump
