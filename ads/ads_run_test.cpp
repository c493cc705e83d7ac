// Runs the built `lump` executable headless for a minute and reads the SDK
// traffic it recorded in its data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/app_test_support.h"
#include "platform/core/test_folder.h"

namespace lump {
namespace {

namespace fs = std::filesystem;

class AdsRunTest : public ::testing::Test {
 protected:
  // The shipped assets, with the test key file in place of the shipped one
  // (every other file linked, not copied).
  std::string AssetsWithTestKeys() {
    const fs::path shipped = LUMP_SOURCE_DIR "/assets", assets = folder.Path() / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
      const fs::path to = assets / fs::relative(entry.path(), shipped);
      if (entry.is_directory())
        fs::create_directories(to);
      else if (to != assets / "data/AdKeys.json")
        fs::create_symlink(entry.path(), to);
    }
    fs::copy_file(LUMP_SOURCE_DIR "/ads/testdata/AdKeys.json", assets / "data/AdKeys.json");
    return assets.string();
  }

  // What a 65-second headless run recorded, one object a line.
  std::vector<nlohmann::json> Run(const std::string& assets) {
    testing::RunResult r = testing::RunLump(
        "--assets " + assets + " --headless --seconds 65 --data-dir " + folder.File("D"));
    EXPECT_EQ(r.status, 0) << r.output;
    std::vector<nlohmann::json> calls;
    std::istringstream in(folder.Read("D/sdk-calls.jsonl"));
    for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
  }

  testing::TestFolder folder;
};

// "sdk name" of each line, in order, without the payments (they come and go with the banner).
std::vector<std::string> Sequence(const std::vector<nlohmann::json>& calls) {
  std::vector<std::string> out;
  for (const nlohmann::json& c : calls) {
    const std::string name = c.value("call", c.value("callback", ""));
    if (name != "onAdRevenuePaid" && name != "trackAdRevenue")
      out.push_back(c["sdk"].get<std::string>() + " " + name);
  }
  return out;
}

TEST_F(AdsRunTest, ShippedKeysStartBothSdksAndSendNoEvent) {
  const auto calls = Run(LUMP_SOURCE_DIR "/assets");
  EXPECT_EQ(Sequence(calls),
            (std::vector<std::string>{"mediation setSdkKey", "mediation initializeSdk",
                                      "attribution start", "mediation onSdkInitialized"}));
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0]["args"]["sdkKey"].get<std::string>().size(), 4u + 3u) << "masked";
  EXPECT_EQ(calls[2]["args"]["environment"], "production");
}

TEST_F(AdsRunTest, AMinuteWithEveryKeySendsSessionStartAndTwoEngagementEvents) {
  const auto calls = Run(AssetsWithTestKeys());
  EXPECT_EQ(Sequence(calls),
            (std::vector<std::string>{"mediation setSdkKey", "mediation initializeSdk",
                                      "attribution start", "attribution trackEvent",
                                      "mediation onSdkInitialized", "mediation createBanner",
                                      "mediation setBannerBackgroundColor", "mediation showBanner",
                                      "attribution trackEvent", "attribution trackEvent"}));
  std::vector<std::pair<std::string, double>> events;
  for (const nlohmann::json& c : calls)
    if (c.value("call", "") == "trackEvent") events.push_back({c["args"]["eventToken"], c["t"]});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, "sess***");
  for (int i : {1, 2}) {
    EXPECT_EQ(events[i].first, "enga***");
    EXPECT_NEAR(events[i].second, 30.0 * i, 0.05);
  }
}

}  // namespace
}  // namespace lump
