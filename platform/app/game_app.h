#pragma once
// The game as the shell runs it: the log, the world with its services
// (assets, prefs, input and the rest), the registry of component types and
// the first scene. Window, headless and test runs all build one of these.

#include <memory>

#include "platform/app/app_options.h"
#include "platform/assets/component_registry.h"
#include "platform/core/world.h"

namespace lump {

class PointerSource;
class RenderDevice;
class FileLogSink;
class WavStreamWriter;

class GameApp {
 public:
  // Installs the services; `pointer` is the window's pointer source, or null
  // for the scripted timeline of --input (or none); `device` is the window's
  // GPU device, or null for the headless one. Throws std::runtime_error for a
  // log file, data folder or input timeline that cannot be used.
  GameApp(const AppOptions& options, std::unique_ptr<PointerSource> pointer,
          std::unique_ptr<RenderDevice> device = nullptr);
  ~GameApp();

  // Loads the scene of the options into the world; throws AssetError.
  void LoadScene();

  lump::World& World() { return *_world; }
  // Runs one frame; throws AssetError when something in it could not be drawn
  // (a shader that does not compile), so the run ends as a load error.
  void Frame(float dt);
  const AppOptions& Options() const { return _options; }
  // Throws std::runtime_error naming the log file or audio capture, and why, when a
  // write to it failed during the run (a full disk): the run must not pass as done.
  void CheckOutputs() const;

 private:
  void InstallServices(std::unique_ptr<PointerSource> pointer,
                       std::unique_ptr<RenderDevice> device);

  AppOptions _options;
  ComponentRegistry _registry;
  std::unique_ptr<lump::World> _world;
  // Owned by the world's log and audio device; null when not asked for.
  FileLogSink* _logFile = nullptr;
  WavStreamWriter* _capture = nullptr;
};

// Runs a headless game for --seconds / --frames (until SIGINT or SIGTERM
// without either); returns the exit status.
int RunHeadless(const AppOptions& options);

}  // namespace lump
