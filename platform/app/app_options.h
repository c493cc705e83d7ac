#pragma once
// The command line of the `lump` executable.

#include <cstdint>
#include <optional>
#include <string>

namespace lump {

// How the --autoplay bot plays: the expert heads straight for the nearest
// victim and buys at once; the casual one plays as a person does.
enum class AutoplayStyle { Expert, Casual };

struct AppOptions {
  bool headless = false;
  std::optional<double> seconds;   // how long a headless run lasts...
  std::optional<int> frames;       // ...or how many frames (both: whichever ends first)
  float frameTime = 1.0f / 60.0f;  // headless frame length
  std::optional<uint64_t> seed;
  std::string dataDir;  // empty: the default data folder
  std::string assetsDir = "assets";
  std::string scene = "scenes/Game";
  std::string logFile;
  std::string reportFile;
  std::string inputFile;  // a scripted touch timeline
  bool autoplay = false;  // the game plays itself through the pointer
  AutoplayStyle autoplayStyle = AutoplayStyle::Expert;
  std::string audioCaptureFile;  // mix on the loopback device and write the sound here
  int screenWidth = 540;
  int screenHeight = 960;
  std::string screenshotFile;  // render the frame at screenshotAt into this PNG and exit
  double screenshotAt = 0;     // game seconds
  bool overlay = false;        // the debug overlay: fps, timings, draws, humans
};

// Exit statuses of the executable.
enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitBadOptions = 2, kExitAssetError = 3 };

struct ParsedOptions {
  AppOptions options;
  std::optional<int> exitNow;  // --help, or bad options (message already printed)
};

ParsedOptions ParseAppOptions(int argc, const char* const* argv);

// $XDG_DATA_HOME/lump, else $HOME/.local/share/lump. A relative XDG_DATA_HOME is
// ignored, as the XDG rules say; with no usable HOME either, throws
// std::runtime_error asking for --data-dir (never a folder under the current one).
std::string DefaultDataFolder();

}  // namespace lump
