// Runs the built `lump` executable headless on the shipped game scene, as a
// player's first start (and later starts) would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_flow/game_start_test_support.h"
#include "game_flow/save_data_utilities.h"
#include "platform/app/app_test_support.h"
#include "platform/core/log.h"
#include "platform/core/test_folder.h"
#include "platform/prefs/prefs_store.h"

namespace lump {
namespace {

using testing::kFreshRecord;

// How many levels the shipped level list holds.
int ShippedLevelCount() {
  // Counted from the shipped list itself, so adding a level does not break the expected logs. A
  // missing file or a missing "Levels" key throws and fails the test.
  std::ifstream in(LUMP_SOURCE_DIR "/assets/data/LevelList.json");
  return static_cast<int>(nlohmann::json::parse(in).at("Levels").size());
}

// The log of a one-second run that starts at `levelIndex`; the shipped levels count from 1.
std::vector<std::string> ExpectedLog(int levelIndex, std::vector<std::string> before) {
  // Index 0 is expected under the name "Level1", index 1 under "Level2". The lines in `before` are
  // those a test expects besides the usual start, such as a warning about the save.
  return testing::StartLog(levelIndex, "Level" + std::to_string(levelIndex + 1),
                           ShippedLevelCount(), std::move(before));
}

// The tests and the executable share only files: each test has its own temporary folder, with the
// data folder "D" and the log "L" inside it. Several runs in one test therefore see the same save
// unless the test removes it.
class GameRunTest : public ::testing::Test {
 protected:
  // Reads or writes the data folder as the game's prefs store sees it.
  std::string StoredValue(const std::string& key) {
    Log quiet;
    // The fallback text tells a key that was never stored from one stored as an empty string.
    return PrefsStore(folder.File("D"), quiet).GetString(key, "(absent)");
  }
  void StoreSave(const std::string& text) {
    Log quiet;
    PrefsStore prefs(folder.File("D"), quiet);
    prefs.SetString(SaveDataUtilities::kSaveDataKey, text);
    prefs.Save();
    // The executable reads the folder from another process, so the record has to be on disk before
    // RunGame starts it.
    prefs.Flush();
  }

  // Returns the exit status of the run, 0 for a clean one. The extra options go at the end of the
  // command line, and a test that needs purchases asks for more seconds than the default of one.
  int RunGame(const std::string& moreOptions = "", int seconds = 1) {
    return testing::RunLump("--assets " LUMP_SOURCE_DIR "/assets --headless --seconds " +
                            std::to_string(seconds) + " --data-dir " + folder.File("D") +
                            " --log-file " + folder.File("L") + " " + moreOptions)
        .status;
  }
  // A log that was never written reads as an empty list, so the comparison with the expected lines
  // fails instead of this helper.
  std::vector<std::string> LogLines() {
    std::ifstream in(folder.Path() / "L");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing::TestFolder folder;
};

TEST_F(GameRunTest, FirstStartStoresAFreshRecordAndWalksIntoPlaying) {
  ASSERT_EQ(RunGame(), 0);
  // A clean exit leaves the record in prefs.json itself, not only in the journal.
  nlohmann::json file = nlohmann::json::parse(folder.Read("D/prefs.json"));
  EXPECT_EQ(file["SAVE_DATA_KEY"], kFreshRecord);
  EXPECT_EQ(LogLines(), ExpectedLog(0, {}));
}

TEST_F(GameRunTest, LaterStartsContinueFromTheStoredRecord) {
  // LevelIndex 1 is the second level. A one-second run without input buys nothing, so the stored
  // text must come back unchanged to the last character.
  const std::string atLevel2 =
      R"({"LevelIndex":1,"MoneyBalance":0,"SizeUpLumpCurrentLevel":1,"GainAbsorptionRateCurrentLevel":1,"IncreaseIncomeCurrentLevel":1})";
  StoreSave(atLevel2);
  ASSERT_EQ(RunGame(), 0);
  EXPECT_EQ(StoredValue("SAVE_DATA_KEY"), atLevel2);
  EXPECT_EQ(LogLines(), ExpectedLog(1, {}));
}

TEST_F(GameRunTest, ACorruptSaveIsKeptAsideAndTheGameStartsAfresh) {
  // The text breaks off after a comma, as a half-written save would, so it cannot be parsed.
  StoreSave("{\"LevelIndex\": 1,");
  ASSERT_EQ(RunGame(), 0);
  EXPECT_EQ(StoredValue("SAVE_DATA_KEY"), kFreshRecord);
  // The damaged text must survive exactly as it was, since the fresh record takes over the
  // original key.
  EXPECT_EQ(StoredValue("SAVE_DATA_KEY.corrupt-1"), "{\"LevelIndex\": 1,");
  EXPECT_EQ(LogLines(),
            ExpectedLog(0, {"warning: [SaveDataUtilities.TryLoad] the stored \"SAVE_DATA_KEY\" is "
                            "not a save record (not valid JSON); kept its text under the prefs "
                            "key \"SAVE_DATA_KEY.corrupt-1\" in " +
                            folder.File("D") + "; starting a new record"}));
}

TEST_F(GameRunTest, ATouchDragReachesTheInputControllerAsPressMovesAndRelease) {
  folder.Write("drag.jsonl", R"({"t": 0.10, "phase": "began", "x": 270, "y": 300}
{"t": 0.20, "phase": "moved", "x": 270, "y": 400}
{"t": 0.30, "phase": "moved", "x": 300, "y": 500}
{"t": 0.40, "phase": "ended", "x": 300, "y": 500}
)");
  ASSERT_EQ(RunGame("--input " + folder.File("drag.jsonl") + " --report " + folder.File("r.json")),
            0);
  nlohmann::json report = nlohmann::json::parse(folder.Read("r.json"));
  // The counts follow the four lines of the file: one "began", two "moved" and one "ended".
  EXPECT_EQ(report["status"]["input"], "pressed 1 moved 2 released 1");
}

// The report's events: the level's start first, then each purchase, in order of game time.
TEST_F(GameRunTest, TheReportListsTheLevelStartAndEveryPurchaseInOrder) {
  for (const char* style : {"expert", "casual"}) {
    // The second style must start from a fresh save too; otherwise it would continue with the
    // money and upgrades of the first, and perhaps on another level.
    std::filesystem::remove_all(folder.Path() / "D");
    ASSERT_EQ(RunGame(std::string("--autoplay --autoplay-style ") + style + " --report " +
                          folder.File("r.json"),
                      40),
              0);
    const nlohmann::json events = nlohmann::json::parse(folder.Read("r.json"))["events"];
    // At least the level start and one purchase, so a bot that buys nothing in 40 seconds fails
    // here instead of passing an empty loop.
    ASSERT_GE(events.size(), 2u) << style << ": " << events;
    EXPECT_EQ(events[0],
              nlohmann::json::parse(R"({"t": 0.04, "event": "level-start", "level": 0})"));
    double before = 0;
    for (size_t i = 1; i < events.size(); ++i) {
      EXPECT_EQ(events[i]["event"], "purchase") << events[i];
      // Both styles are expected to stay on the first level for the whole run.
      EXPECT_EQ(events[i]["level"], 0) << events[i];
      const std::string item = events[i]["item"];
      EXPECT_TRUE(item == "size" || item == "capacity" || item == "income") << events[i];
      // Equal times are allowed, as two purchases may fall in the same step.
      EXPECT_GE(events[i]["t"].get<double>(), before) << events;
      before = events[i]["t"];
    }
  }
}

// Everything but the wall-clock timings repeats exactly for the same seed.
TEST_F(GameRunTest, SeededHeadlessRunsRepeatExactly) {
  folder.Write("drag.jsonl", R"({"t": 0.10, "phase": "began", "x": 100, "y": 200}
{"t": 0.50, "phase": "moved", "x": 300, "y": 600}
{"t": 0.70, "phase": "ended", "x": 300, "y": 600}
)");
  auto run = [&] {
    // The save left by the first run would change the start of the second, so both the data folder
    // and the log are cleared first.
    std::filesystem::remove_all(folder.Path() / "D");
    std::filesystem::remove(folder.Path() / "L");
    EXPECT_EQ(RunGame("--seed 42 --input " + folder.File("drag.jsonl") + " --report " +
                      folder.File("r.json")),
              0);
    nlohmann::json report = nlohmann::json::parse(folder.Read("r.json"));
    // These three depend on the speed of the machine and differ between equal runs, so they are
    // taken out before comparing.
    for (const char* timing : {"fixedStepMeanMs", "fixedStepP99Ms", "fixedStepMaxMs"})
      report.erase(timing);
    // The log, the rest of the report and the stored prefs are compared together, so a difference
    // in any of them fails the test.
    return std::make_pair(LogLines(), report.dump() + folder.Read("D/prefs.json"));
  };
  EXPECT_EQ(run(), run());
}

// A copy of the shipped assets whose lump leaves out its body: the scene fails to load, as any
// broken asset does, naming the file, the object and the field.
TEST_F(GameRunTest, ALumpWithoutItsRequiredBodyStopsTheStartWithTheFileObjectAndField) {
  // The change is made in a copy inside the temporary folder, so the shipped assets that the other
  // tests read stay as they are.
  const std::filesystem::path assets = folder.Path() / "assets";
  std::filesystem::copy(LUMP_SOURCE_DIR "/assets", assets,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path lumpFile = assets / "prefabs/player/Lump.json";
  // The ordered type keeps the keys in file order, so the rewritten prefab differs in content only
  // by the field taken out.
  nlohmann::ordered_json lump = nlohmann::ordered_json::parse(std::ifstream(lumpFile));
  for (auto& component : lump["components"])
    if (component["type"] == "Player") component.erase("_rigidbody");
  std::ofstream(lumpFile) << lump.dump(2);

  // RunGame always passes the shipped assets folder, so this test calls RunLump itself to point at
  // the copy, and reads the message from the program's output because no log file is given.
  const testing::RunResult run = testing::RunLump(
      "--assets " + assets.string() + " --headless --seconds 1 --data-dir " + folder.File("D"));
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("prefabs/player/Lump.json: Lump: Player field '_rigidbody': required, "
                            "but left out"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace lump
