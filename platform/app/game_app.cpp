#include "platform/app/game_app.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/app/debug_overlay.h"
#include "platform/app/game_types.h"
#include "platform/app/run_limits.h"
#include "platform/app/run_report.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/resource_store.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal/openal_device.h"
#include "platform/audio/wav_writer.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_pointer_source.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/render_system.h"
#include "platform/sdk/local_sdks.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#ifdef __EMSCRIPTEN__
#include "platform/prefs/web/browser_local_storage.h"
#endif

namespace lump {

namespace {

// The stage holds a crowd of thousands walking at set velocities on flat
// ground: a few solver passes settle their pushes, bigger pools hold their
// contacts, they stand on the ground plane (the stage's tiles are looks), and
// their broadphase leaves reach ahead of them (they keep apart on the crowd's
// own grid, so fatter leaves cost no extra pairs).
PhysicsSettings GamePhysicsSettings() {
  return {.expectedContactPairs = 16384,
          .solverIterations = 4,
          .broadphaseLookahead = 1,
          .groundPlaneHeight = 0.0f};
}

// A browser page has no data folder: there progress lives in local storage.
std::unique_ptr<PrefsStore> OpenPrefs(const AppOptions& options, Log& log) {
#ifdef __EMSCRIPTEN__
  (void)options;
  return web::OpenBrowserPrefs(log);
#else
  return std::make_unique<PrefsStore>(
      options.dataDir.empty() ? DefaultDataFolder() : options.dataDir, log);
#endif
}

// A sound card where there is one; otherwise, and for a headless run or a
// capture, the loopback device mixing in step with game time.
// `capture` is set to the capture's writer, if there is one.
std::unique_ptr<AudioDevice> OpenAudio(const AppOptions& options, Log& log,
                                       WavStreamWriter*& capture) {
  if (!options.audioCaptureFile.empty()) {
    auto writer =
        std::make_unique<WavStreamWriter>(options.audioCaptureFile, 2, openal::kLoopbackRate);
    capture = writer.get();
    return openal::OpenAlDevice::Loopback(std::move(writer));
  }
  const bool windowed = !options.headless && options.screenshotFile.empty();
  if (windowed)
    if (auto device = openal::OpenAlDevice::Open()) return device;
  auto loopback = openal::OpenAlDevice::Loopback(nullptr, !windowed);
  if (windowed && loopback)
    log.Warning("[AudioSystem] no sound card: sound is mixed but not heard");
  return loopback;
}

// Where the SDK traffic is recorded: the data folder, none in a browser.
std::string SdkRecordFolder(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
  (void)options;
  return "";
#else
  return options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
#endif
}

}  // namespace

GameApp::GameApp(const AppOptions& options, std::unique_ptr<PointerSource> pointer,
                 std::unique_ptr<RenderDevice> device)
    : _options(options), _world(std::make_unique<lump::World>()) {
  Log& log = _world->Log();
  log.AddSink(std::make_unique<StderrLogSink>());
  if (!_options.logFile.empty())
    _logFile =
        static_cast<FileLogSink*>(&log.AddSink(std::make_unique<FileLogSink>(_options.logFile)));
  if (_options.seed) _world->Random().SetSeed(*_options.seed);
  RegisterPlatformTypes(_registry);
  RegisterGameTypes(_registry);
  InstallServices(std::move(pointer), std::move(device));
}

GameApp::~GameApp() = default;

// Installation order is hook order: assets finish async loads and input is
// sampled at frame start; the prefs store flushes last, at the end of frame.
// Headless runs keep a render system too: game code reads cameras and
// renderer state there, and the headless device draws nothing.
void GameApp::InstallServices(std::unique_ptr<PointerSource> pointer,
                              std::unique_ptr<RenderDevice> device) {
  lump::World& w = *_world;
  // Opened first, installed last: the store locks the data folder, so a second run
  // stops here before anything else (the SDK record) touches the folder.
  std::unique_ptr<PrefsStore> prefs = OpenPrefs(_options, w.Log());
  w.Install(std::make_unique<ResourceStore>(w, _options.assetsDir, _registry));
  if (!pointer && !_options.inputFile.empty())
    pointer = std::make_unique<ScriptedPointerSource>(
        ScriptedPointerSource::ReadFile(_options.inputFile));
  if (!pointer && _options.autoplay)
    pointer = MakeAutoplayPointerSource(w, _options.seed.value_or(1), _options.autoplayStyle);
  w.Install(std::make_unique<InputSystem>(w, std::move(pointer), _options.screenWidth,
                                          _options.screenHeight));
  w.Install(std::make_unique<PhysicsWorld>(w, GamePhysicsSettings()));
  if (!device) device = std::make_unique<HeadlessRenderDevice>(_options.assetsDir + "/shaders");
  w.Install(std::make_unique<RenderSystem>(w, std::move(device)))
      .SetScreenSize(_options.screenWidth, _options.screenHeight);
  // After input (it reads the sampled pointer) and render (it draws as the render's overlay).
  w.Install(std::make_unique<UiSystem>(w));
  w.Install(std::make_unique<TweenSystem>(w));
  w.Install(std::make_unique<AudioSystem>(w, OpenAudio(_options, w.Log(), _capture)));
  InstallLocalSdks(w, SdkRecordFolder(_options));  // after UI: the ads draw over it
  w.Install(std::move(prefs));
}

void GameApp::Frame(float dt) {
  _world->Frame(dt);
  if (const std::string& failure = _world->Render().DrawFailure(); !failure.empty())
    throw AssetError(failure);
}

void GameApp::CheckOutputs() const {
  const auto check = [](const char* what, const std::string& path, const std::string& failure) {
    if (!failure.empty())
      throw std::runtime_error(std::string("cannot write ") + what + " " + path + ": " + failure);
  };
  if (_logFile) check("the log file", _options.logFile, _logFile->Failure());
  if (_capture) check("the audio capture", _options.audioCaptureFile, _capture->Failure());
}

void GameApp::LoadScene() {
  _world->Assets().LoadScene(_options.scene);
  if (_options.overlay) DebugOverlay::Add(*_world);
}

namespace {

int64_t HeadlessFrameCount(const AppOptions& o) {
  int64_t frames = std::numeric_limits<int64_t>::max();
  if (o.frames) frames = *o.frames;
  // A small allowance, relative to the count, so that rounding in the float frame time
  // adds no frame: 1 s at 1/60 is 60 frames, and 16 s at 0.16 is 100.
  if (o.seconds)
    frames = std::min<int64_t>(frames, std::ceil(*o.seconds / o.frameTime * (1 - 1e-6)));
  return frames;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
  GameApp app(options, nullptr);
  app.LoadScene();
  RunReport report(app.World());
  CatchStopSignals();
  const int64_t frames = HeadlessFrameCount(options);
  for (int64_t i = 0; i < frames && !StopSignalled(); ++i) app.Frame(options.frameTime);
  if (!options.reportFile.empty()) report.Write(options.reportFile);
  app.CheckOutputs();
  return kExitOk;
}

}  // namespace lump
