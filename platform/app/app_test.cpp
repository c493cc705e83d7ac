// Runs the built `lump` executable as a player or CI would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/render/image.h"

namespace lump {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status;
  std::string output;  // stdout and stderr
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("lump_app_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "assets/scenes");
    Write("assets/scenes/Empty.json", R"({"objects": []})");
  }
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::ostringstream s;
    s << std::ifstream(dir / name).rdbuf();
    return s.str();
  }
  RunResult Run(const std::string& args, const std::string& assets = "") {
    std::string command = std::string(LUMP_EXECUTABLE) + " --assets " +
                          (assets.empty() ? (dir / "assets").string() : assets) + " --data-dir " +
                          (dir / "data").string() + " " + args + " 2>&1";
    RunResult r{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  // The temporary folder goes away with the test; a failing image is worth keeping.
  static std::string KeepForInspection(const std::string& image) {
    std::string kept = ::testing::TempDir() + "/RenderTest_actual.png";
    fs::copy_file(image, kept, fs::copy_options::overwrite_existing);
    return kept;
  }

  fs::path dir;
};

TEST_F(AppTest, HeadlessRunWritesItsReport) {
  RunResult r =
      Run("--headless --seconds 2 --scene scenes/Empty --report " + (dir / "r.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json report = nlohmann::json::parse(Read("r.json"));
  EXPECT_EQ(report["frames"], 120);
  EXPECT_EQ(report["fixedSteps"], 100);
  EXPECT_NEAR(report["gameSeconds"].get<double>(), 2.0, 1e-4);
  for (const char* key : {"fixedStepMeanMs", "fixedStepP99Ms", "fixedStepMaxMs"})
    EXPECT_GE(report[key].get<double>(), 0.0) << key;
  EXPECT_LE(report["fixedStepP99Ms"].get<double>(), report["fixedStepMaxMs"].get<double>());
  EXPECT_TRUE(fs::is_directory(dir / "data")) << "the data folder is made on first run";
}

TEST_F(AppTest, FailuresExitWithTheirStatusAndOneLine) {
  Write("bad.jsonl", "{\"t\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}\n{\"t\": 0.1,");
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
      {"--headless --frames 1 --scene scenes/Empty --input " + (dir / "bad.jsonl").string(), 1,
       "bad.jsonl:2: not a JSON object"},
      {"--headless --screenshot-at 1", 2, "--screenshot-at"},
      {"--headless --scene scenes/Empty --screenshot " + (dir / "no/such/dir/x.png").string(), 1,
       "cannot write PNG file"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

// The reference was rendered by this code and checked by eye. After a
// deliberate change of the picture, refresh it by running this test with
// LUMP_UPDATE_REFERENCE_IMAGES=1, and look at the new file before committing.
TEST_F(AppTest, ScreenshotOfTheRenderTestSceneMatchesItsReference) {
  const std::string shot = (dir / "shot.png").string();
  const std::string reference = LUMP_SOURCE_DIR "/platform/app/testdata/RenderTest.png";
  RunResult r =
      Run("--headless --scene scenes/RenderTest --screenshot " + shot + " --screenshot-at 1",
          LUMP_SOURCE_DIR "/assets");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("screenshot at 1.000 s"), std::string::npos) << r.output;
  Image image = ReadPng(shot);
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
  if (std::getenv("LUMP_UPDATE_REFERENCE_IMAGES"))
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
  ImageDifference d = CompareImages(image, ReadPng(reference), 8);
  EXPECT_LE(d.fractionOverTolerance, 0.001)
      << d.fractionOverTolerance * 100 << "% of pixels differ by more than 8 (largest difference "
      << d.maxChannelDelta << "); this run's image is kept as " << KeepForInspection(shot);
}

}  // namespace
}  // namespace lump
