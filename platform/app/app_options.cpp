#include "platform/app/app_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

namespace lump {

namespace {

// "540x960" -> 540, 960; the screen must be at least one pixel each way.
std::string ReadScreenSize(const std::string& text, AppOptions& options) {
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1)
    return "--screen: expected WIDTHxHEIGHT in pixels, like 540x960";
  options.screenWidth = w;
  options.screenHeight = h;
  return "";
}

// Each mode of the executable, and the options that mean nothing in it. An
// option a run would silently ignore is refused instead.
std::string RefuseMeaninglessOptions(const CLI::App& app, const AppOptions& o) {
  auto given = [&](const char* name) { return app.count(name) > 0; };
#ifdef __EMSCRIPTEN__
  for (const char* name : {"--headless", "--data-dir", "--log-file", "--report", "--screenshot"})
    if (given(name))
      return std::string(name) + ": has no meaning in the browser (no files, no headless mode)";
#endif
  const bool screenshot = !o.screenshotFile.empty();
  if (screenshot)
    for (const char* name : {"--seconds", "--frames"})
      if (given(name)) return std::string(name) + ": a screenshot run ends at --screenshot-at";
  if (!screenshot && !o.headless && given("--frame-time"))
    return "--frame-time: a window runs at the display's rate; only headless runs and "
           "screenshots have a fixed frame length";
  return "";
}

}  // namespace

ParsedOptions ParseAppOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  CLI::App app{"Lump: steer the lump, catch the crowd."};
  std::string screen;
  app.add_flag("--headless", o.headless, "Run without a window, GPU or sound card");
  app.add_option("--seconds", o.seconds,
                 "End the run after this many game seconds (window or headless; not with "
                 "--screenshot)")
      ->check(CLI::PositiveNumber);
  app.add_option("--frames", o.frames,
                 "End the run after this many frames (window or headless; not with --screenshot)")
      ->check(CLI::PositiveNumber);
  app.add_option("--frame-time", o.frameTime,
                 "Frame length in seconds of a headless run or a screenshot (a window runs at "
                 "the display's rate)")
      ->check(CLI::Range(1e-4, 1.0));
  app.add_option("--seed", o.seed, "Seed of the game's random numbers");
  app.add_option("--data-dir", o.dataDir, "Folder of the saved progress");
  app.add_option("--assets", o.assetsDir, "Folder of the game's assets");
  app.add_option("--scene", o.scene, "Scene to start, relative to the assets folder");
  app.add_option("--log-file", o.logFile, "Also write the log to this file");
  app.add_option("--report", o.reportFile,
                 "Write a JSON summary of the run here at every exit (window or headless)");
  CLI::Option* input =
      app.add_option("--input", o.inputFile, "Replay a touch timeline (JSON lines)");
  app.add_flag("--autoplay", o.autoplay,
               "Let a bot play through the touch input, as a person would (repeatable with --seed)")
      ->excludes(input);
  app.add_option("--audio-capture", o.audioCaptureFile,
                 "Mix the sound in step with game time and write it to this WAV file");
  app.add_option("--screen", screen, "Screen size in pixels, WIDTHxHEIGHT");
  CLI::Option* shot = app.add_option("--screenshot", o.screenshotFile,
                                     "Render the frame at --screenshot-at into this PNG and exit");
  app.add_option("--screenshot-at", o.screenshotAt, "Game time of the screenshot in seconds")
      ->check(CLI::NonNegativeNumber)
      ->needs(shot);
  try {
    app.parse(argc, argv);
    if (!screen.empty())
      if (std::string error = ReadScreenSize(screen, o); !error.empty())
        throw CLI::ValidationError(error);
    if (std::string error = RefuseMeaninglessOptions(app, o); !error.empty())
      throw CLI::ValidationError(error);
  } catch (const CLI::CallForHelp& e) {
    parsed.exitNow = app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "lump: %s (see --help)\n", e.what());
    parsed.exitNow = kExitBadOptions;
  }
  return parsed;
}

std::string DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/lump";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/lump";
}

}  // namespace lump
