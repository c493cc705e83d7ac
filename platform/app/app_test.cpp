// Runs the built `lump` executable as a player or CI would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
  RunResult Run(const std::string& args) {
    std::string command = std::string(LUMP_EXECUTABLE) + " --assets " + (dir / "assets").string() +
                          " --data-dir " + (dir / "data").string() + " " + args + " 2>&1";
    RunResult r{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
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
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

}  // namespace
}  // namespace lump
