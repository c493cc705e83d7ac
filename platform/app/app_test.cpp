// Runs the built `lump` executable as a player or CI would.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/app/app_test_support.h"
#include "platform/core/test_folder.h"
#include "platform/render/image.h"
#include "platform/render/reference_image_test_support.h"

namespace lump {
namespace {

namespace fs = std::filesystem;

// Starts the built executable as a separate process and judges each run by its exit status, its
// printed text and the files it leaves behind. Run puts the assets and data folders in front of a
// test's own arguments and hands the line to RunLump; tests that need another data folder, or
// none, call RunLump directly. Each test keeps its scenes, reports, pictures and saved progress
// under one folder, so two runs in the same test meet the same data. Tests that need a mount or a
// virtual display skip themselves where the machine has none.
class AppTest : public ::testing::Test {
 protected:
  // Writes a scene without objects, so that a test of the command line or of files needs none of
  // the game's real assets. Scenes are named without their extension: scenes/Empty stands for this
  // Empty.json.
  void SetUp() override { folder.Write("assets/scenes/Empty.json", R"({"objects": []})"); }

  // An empty `assets` means the test's own folder, which holds just what the test wrote; picture
  // tests pass the source tree's assets instead. `launcher` is shell text placed ahead of the
  // executable, such as "timeout 20" or an env command.
  testing::RunResult Run(const std::string& args, const std::string& assets = "",
                         const std::string& launcher = "") {
    return testing::RunLump("--assets " + (assets.empty() ? folder.File("assets") : assets) +
                                " --data-dir " + folder.File("data") + " " + args,
                            launcher);
  }

  // GoogleTest builds a new fixture for every test, so this member lives through one test and is
  // shared by the runs inside it.
  testing::TestFolder folder;
};

// Pins the arithmetic of a fixed-length run, which must not depend on how fast the machine is.
TEST_F(AppTest, HeadlessRunWritesItsReport) {
  testing::RunResult r =
      Run("--headless --seconds 2 --scene scenes/Empty --report " + folder.File("r.json"));
  // Stops here on failure, since parsing a report that was never written would only hide the run's
  // own output behind a JSON error.
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json report = nlohmann::json::parse(folder.Read("r.json"));
  // With the default frame of 1/60 s, 2 game seconds are 2 * 60 = 120 frames; at 0.02 s per fixed
  // step they are 2 / 0.02 = 100 steps.
  EXPECT_EQ(report["frames"], 120);
  EXPECT_EQ(report["fixedSteps"], 100);
  // The frame length is a float, so 120 of them add up to 2 only within rounding.
  EXPECT_NEAR(report["gameSeconds"].get<double>(), 2.0, 1e-4);
  // Step timings vary with the machine, so the test checks only what holds at any speed: none is
  // negative, and the 99th percentile is not above the maximum.
  for (const char* key : {"fixedStepMeanMs", "fixedStepP99Ms", "fixedStepMaxMs"})
    EXPECT_GE(report[key].get<double>(), 0.0) << key;
  EXPECT_LE(report["fixedStepP99Ms"].get<double>(), report["fixedStepMaxMs"].get<double>());
  EXPECT_TRUE(fs::is_directory(folder.Path() / "data")) << "the data folder is made on first run";
}

// The expected statuses are those of ExitStatus: 2 for options refused by the parser, 3 for an
// asset that cannot be loaded, 1 for other failures of a run.
TEST_F(AppTest, FailuresExitWithTheirStatusAndOneLine) {
  folder.Write("bad.jsonl", "{\"t\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}\n{\"t\": 0.1,");
  struct Case {
    std::string args;
    int status;
    // A part of the output that must appear, not the whole of it.
    const char* message;
  };
  // Cases with status 2 need no loadable scene, because parsing fails first. Two values guard
  // against wrap-around: 4294967297 is 2^32 + 1 and would become 1 in 32 bits, but a side of more
  // than 5 digits is refused before conversion; "-1" as a seed would be accepted by strtoull as a
  // huge number, but the digits check refuses its minus sign.
  const Case cases[] = {
      {"--headless --frames many", 2, "--frames"},
      {"--headless --no-such-option", 2, "no-such-option"},
      {"--headless --screen 540", 2, "WIDTHxHEIGHT"},
      {"--headless --frames 1 --scene scenes/Missing", 3, "scenes/Missing.json: missing file"},
      {"--headless --frames 1 --scene scenes/Empty --input " + folder.File("bad.jsonl"), 1,
       "bad.jsonl:2: not a JSON object"},
      {"--headless --screenshot-at 1", 2, "--screenshot-at"},
      {"--frame-time 0.1", 2, "--frame-time: a window runs at the display's rate"},
      {"--headless --screenshot x.png --frames 3", 2, "--frames: a screenshot run ends"},
      {"--headless --scene scenes/Empty --screenshot " + folder.File("no/such/dir/x.png"), 1,
       "cannot write PNG file"},
      // Numbers the game cannot run: refused, in a few words, never wrapped or NaN.
      {"--headless --seconds nan", 2,
       "lump: --seconds: expected game seconds from 0.001 to 10000000, got 'nan'"},
      {"--headless --seconds 1e19", 2, "--seconds: expected game seconds from 0.001 to"},
      {"--headless --seconds 1e-300", 2, "--seconds: expected game seconds from 0.001 to"},
      {"--headless --frames 0", 2,
       "--frames: expected a number of frames from 1 to 2147483647, got '0'"},
      {"--headless --frames 3 --frame-time nan", 2, "--frame-time: expected a frame length"},
      {"--headless --screenshot x.png --screenshot-at nan", 2,
       "--screenshot-at: expected game seconds from 0 to 86400"},
      {"--headless --frames 1 --screen 4294967297x2", 2,
       "--screen: expected WIDTHxHEIGHT in pixels (1 to 16384 each)"},
      {"--headless --frames 1 --seed -1", 2, "--seed: expected a whole number from 0 to"},
      {"--headless --frames 1 --autoplay-style casual", 2, "--autoplay-style requires --autoplay"},
      {"--headless --frames 1 --autoplay --autoplay-style lazy", 2, "--autoplay-style"},
      {"--headless --frames 1 --scene scenes/Empty --input " + folder.Path().string(), 1,
       "cannot read the input timeline: a folder, not a file"},
  };
  for (const Case& c : cases) {
    // The checks below do not stop the loop, so one failing case still lets the rest report; the
    // arguments are printed to tell them apart.
    testing::RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

// Frames the loop cannot simulate in full are refused; at the longest frame allowed,
// the game seconds asked for are the game seconds simulated.
TEST_F(AppTest, TheLongestFrameTimeSimulatesEveryFixedStep) {
  // 8 steps of 0.02 s cover 0.16 s, so 0.17 is just past the limit. The parser refuses it, which
  // is why no scene is given.
  testing::RunResult refused = Run("--headless --frames 3 --frame-time 0.17");
  EXPECT_EQ(refused.status, 2) << refused.output;
  EXPECT_NE(refused.output.find(
                "--frame-time: expected a frame length in seconds from 0.0001 to 0.16, got '0.17'"),
            std::string::npos)
      << refused.output;
  // 16 s in frames of 0.16 s are 100 frames of 8 steps each, 800 in all. A loop that lost a single
  // step per frame would report 700.
  testing::RunResult r =
      Run("--headless --frame-time 0.16 --seconds 16 --scene scenes/Empty "
          "--report " +
          folder.File("r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json report = nlohmann::json::parse(folder.Read("r.json"));
  EXPECT_EQ(report["frames"], 100);
  EXPECT_EQ(report["fixedSteps"], 800);
  EXPECT_NEAR(report["gameSeconds"].get<double>(), 16.0, 1e-4);
}

// Without --data-dir the folder comes from XDG_DATA_HOME or HOME, and only from an
// absolute path: never a folder under wherever the game was started.
TEST_F(AppTest, WithoutAnAbsoluteHomeTheRunAsksForADataFolder) {
  // Run always adds --data-dir, so this test builds its own line and calls RunLump.
  const std::string run =
      "--assets " + folder.File("assets") + " --headless --frames 1 --scene scenes/Empty";
  // The four settings reach different reasons: HOME not set (twice, once with a relative
  // XDG_DATA_HOME that must be ignored), HOME empty, and HOME not absolute. The text expected
  // below stops after "HOME is " because that much is common to them.
  for (const char* env : {"env -u HOME -u XDG_DATA_HOME",
                          "env -u XDG_DATA_HOME HOME=", "env -u HOME XDG_DATA_HOME=relative",
                          "env -u XDG_DATA_HOME HOME=relative"}) {
    // The run starts inside the test folder, so a data folder wrongly made from a relative path
    // would appear there, where the checks below look for it.
    testing::RunResult r =
        testing::RunLump(run, std::string("cd ") + folder.Path().string() + " && " + env);
    EXPECT_EQ(r.status, 1) << env << "\n" << r.output;
    EXPECT_NE(r.output.find("lump: no folder for the saved progress: HOME is "), std::string::npos)
        << env << "\n"
        << r.output;
    EXPECT_NE(r.output.find("; pass --data-dir FOLDER"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(folder.Path() / ".local")) << env;
    EXPECT_FALSE(fs::exists(folder.Path() / "relative")) << env;
  }
  // The relative XDG_DATA_HOME is passed over and the absolute HOME is used, giving
  // home/.local/share/lump.
  testing::RunResult ignored =
      testing::RunLump(run, "env XDG_DATA_HOME=relative HOME=" + folder.File("home"));
  EXPECT_EQ(ignored.status, 0) << ignored.output;
  EXPECT_TRUE(fs::is_directory(folder.Path() / "home/.local/share/lump")) << ignored.output;
}

// A second run on a folder in use stops at once and leaves the first run's progress be.
TEST_F(AppTest, ASecondRunOnADataFolderInUseExitsAndTouchesNothing) {
  const std::string first = folder.File("first.log");
  // No --frames or --seconds: the first run has to be still going when the second starts. Its
  // output goes to a file, so the pipe carries only the process id printed by echo.
  const std::string command = std::string(LUMP_EXECUTABLE) + " --assets " + folder.File("assets") +
                              " --data-dir " + folder.File("data") +
                              " --headless --scene scenes/Empty >" + first + " 2>&1 & echo $!";
  FILE* started = ::popen(command.c_str(), "r");
  ASSERT_NE(started, nullptr);
  int pid = 0;
  ASSERT_EQ(std::fscanf(started, "%d", &pid), 1);
  ::pclose(started);
  const fs::path journal = folder.Path() / "data/prefs.journal";
  // The journal's appearance shows that the first run has taken the folder; starting the second
  // earlier would be a race. The wait is bounded: 500 sleeps of 10 ms, about 5 s.
  for (int i = 0; i < 500 && !fs::exists(journal); ++i) ::usleep(10000);
  ASSERT_TRUE(fs::exists(journal)) << folder.Read("first.log");
  const std::string before = folder.Read("data/prefs.journal");
  testing::RunResult second = Run("--headless --frames 3 --scene scenes/Empty");
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("lump: prefs: the progress in " + folder.File("data") +
                               " is in use by another run of the game; left it as it is"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(folder.Read("data/prefs.journal"), before);
  ::kill(pid, SIGTERM);
  // The run is the child of a shell that has already ended, so it cannot be waited for here.
  // Signal 0 delivers nothing and fails once the process is gone, which ends the loop.
  for (int i = 0; i < 500 && ::kill(pid, 0) == 0; ++i) ::usleep(10000);
  EXPECT_EQ(Run("--headless --frames 3 --scene scenes/Empty").status, 0) << "free again";
}

// A FIFO at any name the data folder uses is refused (named, where it holds progress)
// without blocking the start.
TEST_F(AppTest, AFifoAtAnyDataFolderNameNeverBlocks) {
  for (const char* name :
       {"prefs.json", "prefs.journal", "prefs.json.tmp", "prefs.journal.tmp", "sdk-calls.jsonl"}) {
    // Each name gets a fresh folder, so that the FIFO is the only entry and neither an earlier
    // FIFO nor saved progress affects the result.
    fs::remove_all(folder.Path() / "data");
    fs::create_directories(folder.Path() / "data");
    const std::string fifo = folder.File(std::string("data/") + name);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO with nobody at the other end can block for good. timeout ends such a run with
    // a non-zero status, so a hang fails the status check instead of stalling the suite.
    testing::RunResult r = Run("--headless --frames 3 --scene scenes/Empty", "", "timeout 20");
    EXPECT_EQ(r.status, 0) << name << "\n" << r.output;
    // The temporary names need only a normal finish; for the other names the output must also
    // mention the FIFO's path.
    if (std::string(name).find(".tmp") == std::string::npos) {
      EXPECT_NE(r.output.find(fifo), std::string::npos) << name << "\n" << r.output;
    }
  }
}

// No output is written through a symbolic link or into a FIFO: the run stops with one
// line naming the file, and the link's target stays as it was.
TEST_F(AppTest, OutputsAreNeverWrittenThroughALinkOrIntoAFifo) {
  folder.Write("target", "kept\n");
  const std::string run = "--headless --frames 3 --scene scenes/Empty ";
  for (const char* kind : {"link", "fifo"}) {
    const std::string out = folder.File(std::string("out-") + kind);
    if (std::string(kind) == "link") {
      fs::create_symlink(folder.File("target"), out);
    } else {
      ASSERT_EQ(::mkfifo(out.c_str(), 0644), 0);
    }
    const std::string problem =
        std::string(kind) == "link" ? "a symbolic link, not a file" : "a FIFO, not a file";
    const std::pair<std::string, std::string> cases[] = {
        {"--log-file " + out, "lump: cannot open log file " + out + ": " + problem},
        {"--report " + out, "lump: cannot write the report " + out + ": " + problem},
        {"--audio-capture " + out, "lump: " + out + ": cannot write the audio capture: " + problem},
    };
    // The newline in the search pins the end of the message: nothing may follow the reason on that
    // line.
    for (const auto& [args, line] : cases) {
      testing::RunResult r = Run(run + args, "", "timeout 20");
      EXPECT_EQ(r.status, 1) << args << "\n" << r.output;
      EXPECT_NE(r.output.find(line + "\n"), std::string::npos) << args << "\n" << r.output;
    }
    EXPECT_EQ(folder.Read("target"), "kept\n");
  }
}

// Each output on a full disk (a small tmpfs, filled) ends the run with status 1 and one
// line naming the file and the reason.
TEST_F(AppTest, AnOutputOnAFullDiskExitsWithOneLine) {
  const std::string disk = folder.File("full");
  fs::create_directories(disk);
  // unshare gives the run its own mount namespace, so the tmpfs is seen by that run alone and goes
  // away with it. dd asks for 8 * 4k = 32k on a 16k disk and so fails once it is full; the
  // semicolon after it lets the script go on regardless. RunLump's command follows the script, so
  // "$0" is the executable and "$@" its arguments.
  const std::string mountFull = "unshare -m sh -c 'mount -t tmpfs -o size=16k tmpfs " + disk +
                                " && (dd if=/dev/zero of=" + disk +
                                "/fill bs=4k count=8 2>/dev/null; exec \"$0\" \"$@\")'";
  // --help ends with status 0 and touches no output, so any other status means that the launcher
  // itself failed.
  if (testing::RunLump("--help", mountFull).status != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  struct Case {
    std::string args;
    std::string line;
  };
  const Case cases[] = {
      {"--headless --frames 3 --log-file " + disk + "/log",  // the game logs as it starts
       "lump: cannot write the log file " + disk + "/log: No space left on device"},
      {"--headless --frames 3 --scene scenes/RenderTest --report " + disk + "/r.json",
       "lump: cannot write the report " + disk + "/r.json: No space left on device"},
      {"--headless --frames 30 --scene scenes/RenderTest --audio-capture " + disk + "/a.wav",
       "lump: cannot write the audio capture " + disk + "/a.wav: No space left on device"},
      {"--headless --scene scenes/RenderTest --screenshot " + disk + "/s.png",
       "lump: cannot write PNG file '" + disk + "/s.png': No space left on device"},
  };
  for (const Case& c : cases) {
    testing::RunResult r = testing::RunLump(
        "--assets " LUMP_SOURCE_DIR "/assets --data-dir " + folder.File("data") + " " + c.args,
        mountFull);
    EXPECT_EQ(r.status, 1) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.line + "\n"), std::string::npos) << c.args << "\n" << r.output;
  }
}

// An object the GPU cannot draw is a load error, not a picture without it.
TEST_F(AppTest, AShaderThatDoesNotCompileIsALoadError) {
  // Both stages start as copies of the unlit shader, and only the fragment stage gets a line that
  // cannot compile, so the error has to name broken.frag.
  for (const char* stage : {"vert", "frag"}) {
    std::ifstream in(std::string(LUMP_SOURCE_DIR "/assets/shaders/unlit.") + stage);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string(stage) == "frag") source += "\nthis is not GLSL;\n";
    folder.Write(std::string("assets/shaders/broken.") + stage, source);
  }
  folder.Write("assets/materials/Broken.json", R"({"type": "Material", "shader": "broken"})");
  folder.Write("assets/meshes/Cube.json", R"({"type": "Mesh", "primitive": "Cube"})");
  folder.Write("assets/scenes/Broken.json", R"({"objects": [
      {"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
      {"name": "Box", "components": [{"type": "MeshFilter", "mesh": {"asset": "meshes/Cube"}},
        {"type": "MeshRenderer", "material": {"asset": "materials/Broken"}}]}]})");
  const std::string shot = folder.File("shot.png");
  testing::RunResult r = Run("--headless --scene scenes/Broken --screenshot " + shot);
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("lump: material 'materials/Broken.json' cannot be drawn: shader '"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("broken.frag' does not compile"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(shot)) << "no picture with the object missing";
}

// Compares against a stored picture, so a deliberate change to the scene or to how it is drawn
// needs a new reference image.
TEST_F(AppTest, ScreenshotOfTheRenderTestSceneMatchesItsReference) {
  const std::string shot = folder.File("shot.png");
  const std::string reference = LUMP_SOURCE_DIR "/platform/app/testdata/RenderTest.png";
  testing::RunResult r =
      Run("--headless --scene scenes/RenderTest --screenshot " + shot + " --screenshot-at 1",
          LUMP_SOURCE_DIR "/assets");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("screenshot at 1.000 s"), std::string::npos) << r.output;
  Image image = ReadPng(shot);
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
  testing::ExpectMatchesReference(image, reference);
}

// --overlay draws its panel on the left below the top bar (at 540x960: x 8
// to 158, y 150 to 274 from the top) and changes nothing else; without it the
// picture is the reference one.
TEST_F(AppTest, TheDebugOverlayIsDrawnOnlyWithItsFlag) {
  const std::string args = "--headless --scene scenes/RenderTest --screenshot-at 1 --screenshot ";
  ASSERT_EQ(Run(args + folder.File("plain.png"), LUMP_SOURCE_DIR "/assets").status, 0);
  testing::RunResult r =
      Run("--overlay " + args + folder.File("overlay.png"), LUMP_SOURCE_DIR "/assets");
  ASSERT_EQ(r.status, 0) << r.output;
  const Image plain = ReadPng(folder.File("plain.png"));
  const Image overlay = ReadPng(folder.File("overlay.png"));
  // Ties the plain picture to the reference first, so the differences counted below can be put
  // down to the overlay.
  testing::ExpectMatchesReference(plain, LUMP_SOURCE_DIR "/platform/app/testdata/RenderTest.png");
  ASSERT_EQ(overlay.width, plain.width);
  ASSERT_EQ(overlay.height, plain.height);
  int inside = 0, changedInside = 0, changedOutside = 0;
  for (int y = 0; y < plain.height; ++y)
    for (int x = 0; x < plain.width; ++x) {
      bool changed = false;
      // A pixel counts as changed when one of its first three channels differs by more than 2
      // levels.
      for (int c = 0; c < 3; ++c)
        changed |= std::abs(plain.Pixel(x, y)[c] - overlay.Pixel(x, y)[c]) > 2;
      // The inner area is the panel shrunk by 4 pixels and the outer one starts 4 pixels beyond
      // it, so the edges count for neither: x 160 at y 200 is skipped. The inner area is 142 * 116
      // = 16472 pixels, of which more than 14824 must change.
      if (x >= 12 && x < 154 && y >= 154 && y < 270) {
        ++inside;
        changedInside += changed;
      } else if (x >= 162 || y < 146 || y >= 278) {
        changedOutside += changed;
      }
    }
  EXPECT_GT(changedInside, inside * 9 / 10) << "the panel shades what is under it";
  EXPECT_EQ(changedOutside, 0) << "nothing outside the panel changes";
}

// The window and the offscreen driver must give the same picture: the
// reference images are made offscreen, players see the window.
TEST_F(AppTest, AWindowedScreenshotEqualsTheOffscreenOne) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  // Leaves --headless out, so the same arguments serve both runs and only the second adds it.
  const std::string args = "--scene scenes/RenderTest --screenshot-at 1 --screenshot ";
  // -a picks a free display number, so parallel runs do not collide; the virtual screen is 1024
  // high, enough for the 960 of the default size.
  testing::RunResult windowed = Run(args + folder.File("window.png"), LUMP_SOURCE_DIR "/assets",
                                    "xvfb-run -a -s '-screen 0 1280x1024x24'");
  ASSERT_EQ(windowed.status, 0) << windowed.output;
  // Had the windowed run fallen back to offscreen drawing, the comparison below would match two
  // offscreen pictures and prove nothing.
  EXPECT_EQ(windowed.output.find("drawn offscreen"), std::string::npos)
      << "the run under Xvfb must use a real window\n"
      << windowed.output;
  testing::RunResult offscreen =
      Run("--headless " + args + folder.File("offscreen.png"), LUMP_SOURCE_DIR "/assets");
  ASSERT_EQ(offscreen.status, 0) << offscreen.output;
  // Compares the files byte for byte, with no tolerance. Wrapping the comparison in EXPECT_TRUE
  // keeps the PNG bytes out of the failure message.
  EXPECT_TRUE(folder.Read("window.png") == folder.Read("offscreen.png"))
      << "window and offscreen pictures differ";
}

}  // namespace
}  // namespace lump
