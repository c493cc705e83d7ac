#include "platform/app/window_shell.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/app/game_app.h"
#include "platform/app/page_report.h"
#include "platform/app/run_limits.h"
#include "platform/app/run_report.h"
#include "platform/app/web/main_loop.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl/sdl_input.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/render_system.h"

namespace lump {
namespace {

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

#ifdef __EMSCRIPTEN__
// The page paces its frames to the display and gives a hidden tab none; a
// frame must never block it.
void WaitWhileInBackground(bool) {}
void PadShortFrame(double) {}
#else
// A swap that returns at once (no vsync, as offscreen) would spin the CPU.
constexpr double kShortestFrame = 1.0 / 60.0;
constexpr int kBackgroundWaitMs = 100;

void WaitWhileInBackground(bool inBackground) {
  if (inBackground) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
}
void PadShortFrame(double spent) {
  if (spent < kShortestFrame * 0.5)
    SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
}
#endif

// Sets the hints SDL must see before its video starts (the window does that).
struct SdlHints {
  SdlHints() { SdlInput::SetHints(); }
};

}  // namespace

struct WindowShell::Parts {
  explicit Parts(const AppOptions& o)
      : options(o),
        window(
            gl::WindowOptions{o.screenWidth, o.screenHeight, "Lump", o.headless, !IsScreenshot()}),
        limits(o) {}

  bool IsScreenshot() const { return !options.screenshotFile.empty(); }
  bool Frame(float dt);
  // One frame of the interactive loop, timed from `last` (updated).
  bool LoopFrame(double& last);
  int TakeScreenshot();
  // Writes the report, then fails (std::runtime_error) if any output could not be written.
  void FinishRun() const;

  AppOptions options;
  SdlHints hints;
  gl::GlWindow window;  // before the app: the device needs its context to the end
  SdlInput* events = nullptr;
  std::unique_ptr<SdlInput> ownedEvents;  // when a touch timeline is the pointer
  std::unique_ptr<GameApp> app;
  RunLimits limits;
  std::optional<RunReport> report;  // from the scene's load to the end of the run
  PageReport page;
};

WindowShell::WindowShell(const AppOptions& options) : _parts(std::make_shared<Parts>(options)) {
  Parts& p = *_parts;
  p.page.ContextReady(p.window.ContextVersion());
  auto events = std::make_unique<SdlInput>(p.window.Handle());
  p.events = events.get();
  // A touch timeline (--input) or the bot (--autoplay) replaces the pointer; SDL still
  // reports quit and background.
  std::unique_ptr<PointerSource> pointer;
  if (options.inputFile.empty() && !options.autoplay)
    pointer = std::move(events);
  else
    p.ownedEvents = std::move(events);
  p.app = std::make_unique<GameApp>(
      options, std::move(pointer),
      std::make_unique<gl::GlRenderDevice>(options.assetsDir + "/shaders"));
  if (p.window.IsOffscreen() && !options.headless && !p.IsScreenshot())
    p.app->World().Log().Warning("[App] no display: the window is drawn offscreen");
  p.app->LoadScene();
  p.report.emplace(p.app->World());
  p.page.Running();
}

WindowShell::~WindowShell() = default;

lump::World& WindowShell::World() {
  return _parts->app->World();
}

bool WindowShell::Frame(float dt) {
  return _parts->Frame(dt);
}

bool WindowShell::Parts::Frame(float dt) {
  lump::World& world = app->World();
  if (StopSignalled() || limits.Reached(world.Time())) return false;
  events->PumpEvents();
  if (events->QuitRequested()) return false;
  // A screenshot is taken at a game time, whatever the window's focus does.
  if (!IsScreenshot()) world.SetPaused(events->IsInBackground());
  world.Render().SetScreenSize(window.Width(), window.Height());
  app->Frame(dt);
  page.FrameDone(world);
  return true;
}

bool WindowShell::Parts::LoopFrame(double& last) {
  WaitWhileInBackground(events->IsInBackground());
  const double start = Now();
  if (!Frame(static_cast<float>(start - last))) return false;
  last = start;
  window.Present();
  PadShortFrame(Now() - start);
  return true;
}

// Fixed frames, so the picture depends only on the game time asked for.
int WindowShell::Parts::TakeScreenshot() {
  const int64_t frames = std::max<int64_t>(
      1, static_cast<int64_t>(std::ceil(options.screenshotAt / options.frameTime - 1e-6)));
  for (int64_t i = 0; i < frames; ++i) {
    if (!Frame(options.frameTime)) return kExitOk;
    if (i + 1 < frames) window.Present();
  }
  gl::SaveScreenshotPng(options.screenshotFile, window.Width(), window.Height());
  char when[32];
  std::snprintf(when, sizeof when, "%.3f", app->World().Time().GameTime());
  app->World().Log().Info(std::string("[App] screenshot at ") + when + " s written to " +
                          options.screenshotFile);
  return kExitOk;
}

void WindowShell::Parts::FinishRun() const {
  if (!options.reportFile.empty()) report->Write(options.reportFile);
  app->CheckOutputs();
}

int WindowShell::Run() {
  Parts& p = *_parts;
  CatchStopSignals();
  if (p.IsScreenshot()) {
    const int status = p.TakeScreenshot();
    p.FinishRun();
    return status;
  }
  // The loop owns the parts: in a browser, Run never returns and the page
  // keeps calling the frame after main has been left. On the desktop it
  // returns at any end of the run: the limits, closing, Escape or a signal.
  RunMainLoop([parts = _parts, last = Now()]() mutable { return parts->LoopFrame(last); });
  p.FinishRun();
  return kExitOk;
}

}  // namespace lump
