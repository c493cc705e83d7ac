// The executable plays level 1 for a minute with a finger dragging in a slow
// circle, as `lump --headless --seconds 60 --input FILE` does for anyone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/app/app_test_support.h"
#include "platform/core/test_folder.h"

namespace lump {
namespace {

TEST(HeadlessRun, ASlowCircleCatchesOrCashesInWithinAMinute) {
  testing::TestFolder folder;
  const auto result =
      testing::RunLump("--headless --seconds 60 --seed 3 --input " LUMP_SOURCE_DIR
                       "/game/testdata/slow_circle.jsonl --data-dir " +
                       folder.File("data") + " --report " + folder.File("report.json"));
  ASSERT_EQ(result.status, 0) << result.output;
  const auto report = nlohmann::json::parse(std::ifstream(folder.File("report.json")));
  const std::string player = report["status"]["player"];
  int caught = 0, capacity = 0, abducted = 0;
  ASSERT_EQ(std::sscanf(player.c_str(), "caught %d/%d abducted %d", &caught, &capacity, &abducted),
            3)
      << player;
  EXPECT_GT(caught + abducted, 0) << player;
  EXPECT_EQ(report["status"]["level"], "Level1 state: Playing");
}

}  // namespace
}  // namespace lump
