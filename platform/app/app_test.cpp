// Runs the built `lump` executable as a player or CI would.

#include <gtest/gtest.h>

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

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.Write("assets/scenes/Empty.json", R"({"objects": []})"); }

  testing::RunResult Run(const std::string& args, const std::string& assets = "",
                         const std::string& launcher = "") {
    return testing::RunLump("--assets " + (assets.empty() ? folder.File("assets") : assets) +
                                " --data-dir " + folder.File("data") + " " + args,
                            launcher);
  }

  testing::TestFolder folder;
};

TEST_F(AppTest, HeadlessRunWritesItsReport) {
  testing::RunResult r =
      Run("--headless --seconds 2 --scene scenes/Empty --report " + folder.File("r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json report = nlohmann::json::parse(folder.Read("r.json"));
  EXPECT_EQ(report["frames"], 120);
  EXPECT_EQ(report["fixedSteps"], 100);
  EXPECT_NEAR(report["gameSeconds"].get<double>(), 2.0, 1e-4);
  for (const char* key : {"fixedStepMeanMs", "fixedStepP99Ms", "fixedStepMaxMs"})
    EXPECT_GE(report[key].get<double>(), 0.0) << key;
  EXPECT_LE(report["fixedStepP99Ms"].get<double>(), report["fixedStepMaxMs"].get<double>());
  EXPECT_TRUE(fs::is_directory(folder.Path() / "data")) << "the data folder is made on first run";
}

TEST_F(AppTest, FailuresExitWithTheirStatusAndOneLine) {
  folder.Write("bad.jsonl", "{\"t\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}\n{\"t\": 0.1,");
  struct Case {
    std::string args;
    int status;
    const char* message;
  };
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
    testing::RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

// An object the GPU cannot draw is a load error, not a picture without it.
TEST_F(AppTest, AShaderThatDoesNotCompileIsALoadError) {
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

// The window and the offscreen driver must give the same picture: the
// reference images are made offscreen, players see the window.
TEST_F(AppTest, AWindowedScreenshotEqualsTheOffscreenOne) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const std::string args = "--scene scenes/RenderTest --screenshot-at 1 --screenshot ";
  testing::RunResult windowed = Run(args + folder.File("window.png"), LUMP_SOURCE_DIR "/assets",
                                    "xvfb-run -a -s '-screen 0 1280x1024x24'");
  ASSERT_EQ(windowed.status, 0) << windowed.output;
  EXPECT_EQ(windowed.output.find("drawn offscreen"), std::string::npos)
      << "the run under Xvfb must use a real window\n"
      << windowed.output;
  testing::RunResult offscreen =
      Run("--headless " + args + folder.File("offscreen.png"), LUMP_SOURCE_DIR "/assets");
  ASSERT_EQ(offscreen.status, 0) << offscreen.output;
  EXPECT_TRUE(folder.Read("window.png") == folder.Read("offscreen.png"))
      << "window and offscreen pictures differ";
}

}  // namespace
}  // namespace lump
