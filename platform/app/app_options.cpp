#include "platform/app/app_options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>

#include "platform/core/printable.h"

namespace lump {

namespace {

// Bounds of what a run can be: beyond them numbers stop meaning anything
// (zero frames, frame counts past 64 bits, a GL surface no driver makes).
constexpr double kMaxRunSeconds = 1e7;
constexpr double kMaxScreenshotSeconds = 86400;
constexpr int kMaxScreenSide = 16384;
// The longest frame the loop simulates in full: the world runs at most 8 fixed steps of
// 0.02 s per frame (and clamps a frame at a third of a second). A longer frame would
// drop fixed steps, and the run's game seconds would no longer be what was asked for.
constexpr double kMaxFrameTime = 0.16;

std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// A number option the game can run: plain digits (no NaN, no infinity, no
// wrap-around), inside [low, high]; the message says so in a few words.
CLI::Validator NumberIn(double low, double high, const std::string& what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && *end == '\0' && std::isfinite(value) && value >= low &&
            value <= high)
          return "";
        return "expected " + what + " from " + Short(low) + " to " + Short(high) + ", got '" +
               Printable(text, 40) + "'";
      },
      "");
}

// "540x960" -> 540, 960: digits only, 1 to kMaxScreenSide pixels each way.
std::string ReadScreenSize(const std::string& text, AppOptions& options) {
  const std::string error = "--screen: expected WIDTHxHEIGHT in pixels (1 to " +
                            std::to_string(kMaxScreenSide) + " each), like 540x960";
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return error;
  int sides[2] = {0, 0};
  const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int i = 0; i < 2; ++i) {
    if (parts[i].empty() || parts[i].size() > 5 ||
        parts[i].find_first_not_of("0123456789") != std::string::npos)
      return error;
    sides[i] = std::stoi(parts[i]);
    if (sides[i] < 1 || sides[i] > kMaxScreenSide) return error;
  }
  options.screenWidth = sides[0];
  options.screenHeight = sides[1];
  return "";
}

// A seed is any 64-bit value, written in plain digits: "-1" must not wrap around.
CLI::Validator SeedDigits() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty() || text.size() > 20 ||
            text.find_first_not_of("0123456789") != std::string::npos)
          return "expected a whole number from 0 to 18446744073709551615, got '" +
                 Printable(text, 40) + "'";
        errno = 0;
        std::strtoull(text.c_str(), nullptr, 10);
        return errno == ERANGE ? "larger than 18446744073709551615" : "";
      },
      "");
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
      ->check(NumberIn(1e-3, kMaxRunSeconds, "game seconds"));
  app.add_option("--frames", o.frames,
                 "End the run after this many frames (window or headless; not with --screenshot)")
      ->check(NumberIn(1, std::numeric_limits<int>::max(), "a number of frames"));
  app.add_option("--frame-time", o.frameTime,
                 "Frame length in seconds of a headless run or a screenshot, at most 0.16 (8 "
                 "fixed steps; a window runs at the display's rate)")
      ->check(NumberIn(1e-4, kMaxFrameTime, "a frame length in seconds"));
  app.add_option("--seed", o.seed, "Seed of the game's random numbers")->check(SeedDigits());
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
  app.add_option("--autoplay-style", o.autoplayStyle,
                 "How the bot plays: expert (straight to the nearest victim) or casual (as a "
                 "person does: slower to react, less precise)")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, AutoplayStyle>{{"expert", AutoplayStyle::Expert},
                                               {"casual", AutoplayStyle::Casual}},
          CLI::ignore_case))
      ->needs("--autoplay");
  app.add_option("--audio-capture", o.audioCaptureFile,
                 "Mix the sound in step with game time and write it to this WAV file");
  app.add_flag("--overlay", o.overlay,
               "Show fps, frame and step milliseconds, draws, instances and humans over the game");
  app.add_option("--screen", screen, "Screen size in pixels, WIDTHxHEIGHT");
  CLI::Option* shot = app.add_option("--screenshot", o.screenshotFile,
                                     "Render the frame at --screenshot-at into this PNG and exit");
  app.add_option("--screenshot-at", o.screenshotAt, "Game time of the screenshot in seconds")
      ->check(NumberIn(0, kMaxScreenshotSeconds, "game seconds"))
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
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/lump";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/lump";
  const char* why = !home   ? "HOME is not set"
                    : *home ? "HOME is not an absolute path"
                            : "HOME is empty";
  throw std::runtime_error(std::string("no folder for the saved progress: ") + why +
                           " and XDG_DATA_HOME names no absolute path; pass --data-dir FOLDER");
}

}  // namespace lump
