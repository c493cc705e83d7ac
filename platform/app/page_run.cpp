/*
 * Builds the game without a pointer source or render device, loads its scene and gives the main
 * loop a callback that owns everything the frames need.
 */
#include "platform/app/page_run.h"

#include <chrono>
#include <memory>
#include <string>

#include "platform/app/game_app.h"
#include "platform/app/page_report.h"
#include "platform/app/web/main_loop.h"
#include "platform/input/input_system.h"

namespace lump {

namespace {

// Real time between frames; the world clamps long gaps (a hidden tab) itself.
class FrameClock {
 public:
  float Next() {
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - _last).count();
    _last = now;
    return seconds;
  }

 private:
  std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
};

}  // namespace

int RunInPage(const AppOptions& options) {
  auto app = std::make_shared<GameApp>(options, nullptr);
  app->LoadScene();
  PageReport page;
  page.Running();
  // The app is held by shared_ptr because std::function needs a copyable callable. The clock is
  // made here, after loading, so the first frame's time leaves out the scene load.
  RunMainLoop([app, page, clock = FrameClock()]() mutable {
    app->World().Frame(clock.Next());
    page.FrameDone(app->World().Input().State());
    return true;
  });
  return kExitOk;
}

}  // namespace lump
