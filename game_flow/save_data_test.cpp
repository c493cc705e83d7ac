/*
 * Checks the save record against a real prefs store in a temporary folder: what is written comes
 * back, and what cannot be used is set aside with a warning. Destroying the store and opening
 * another on the same folder stands for the end of one run and the start of the next. The
 * fixture's log writes into a memory sink, which the tests read to check the warnings or their
 * absence.
 */
#include "game_flow/save_data.h"

#include <gtest/gtest.h>

#include "game_flow/save_data_utilities.h"
#include "platform/core/log.h"
#include "platform/core/test_folder.h"
#include "platform/prefs/prefs_store.h"

namespace lump {
namespace {

class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log owns the sink; the raw pointer stays usable because the log lives as long as the
    // fixture.
    sink = &static_cast<MemoryLogSink&>(log.AddSink(std::make_unique<MemoryLogSink>()));
    prefs = std::make_unique<PrefsStore>(dir, log);
  }
  testing::TestFolder folder;
  const std::string dir = folder.File("data");  // made by the store
  Log log;
  MemoryLogSink* sink = nullptr;
  std::unique_ptr<PrefsStore> prefs;
};

TEST_F(SaveDataTest, RoundTripSurvivesReopeningTheStore) {
  SaveData saved(4);
  saved.MoneyBalance = 12;
  saved.SizeUpLumpCurrentLevel = 3;
  saved.GainAbsorptionRateCurrentLevel = 5;
  // The largest 32-bit value must pass unchanged, as the range check may only refuse what lies
  // beyond it.
  saved.IncreaseIncomeCurrentLevel = 2147483647;
  saved.Save(*prefs);
  prefs.reset();  // the run ends, and the next one sees what it left
  prefs = std::make_unique<PrefsStore>(dir, log);
  SaveData loaded;
  ASSERT_TRUE(SaveDataUtilities::TryLoad(*prefs, log, loaded));
  EXPECT_EQ(loaded.LevelIndex, 4);
  EXPECT_EQ(loaded.MoneyBalance, 12);
  EXPECT_EQ(loaded.SizeUpLumpCurrentLevel, 3);
  EXPECT_EQ(loaded.GainAbsorptionRateCurrentLevel, 5);
  EXPECT_EQ(loaded.IncreaseIncomeCurrentLevel, 2147483647);

  SaveDataUtilities::Delete(*prefs);
  EXPECT_FALSE(SaveDataUtilities::TryLoad(*prefs, log, loaded));
  SaveDataUtilities::Delete(*prefs);  // nothing stored: nothing happens
  EXPECT_TRUE(sink->Lines().empty());
}

TEST_F(SaveDataTest, LogsEachFieldBetweenTwoRules) {
  SaveData(7).Log(log);
  EXPECT_EQ(sink->Lines(), (std::vector<std::string>{
                               "info: ------------",
                               "info: [SaveData.LevelIndex]: 7",
                               "info: [SaveData.MoneyBalance]: 0",
                               "info: [SaveData.SizeUpLumpCurrentLevel]: 1",
                               "info: [SaveData.GainAbsorptionRateCurrentLevel]: 1",
                               "info: [SaveData.IncreaseIncomeCurrentLevel]: 1",
                               "info: ------------",
                           }));
}

// The text before the brackets is 17 bytes long and its brace is nesting level 1. The 128th
// bracket would open level 129 and sits at byte 17 + 127 = 144, the position the expected message
// names.
const std::string kDeepMember = R"({"MoneyBalance": )" + std::string(100000, '[');

TEST_F(SaveDataTest, TextThatIsNotARecordIsKeptAndReportedAsNone) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"", "(not valid JSON)"},
      {"[1, 2]", "(not a JSON object)"},
      {R"({"MoneyBalance": 1.5})", "(member 'MoneyBalance': expected an integer, got a number)"},
      {R"({"MoneyBalance": 3000000000})", "out of the 32-bit range"},
      {R"({"LevelIndex": null})", "member 'LevelIndex'"},
      // Well formed, but nothing the game stores: play cannot go on from it.
      {R"({"MoneyBalance": -5})", "(member 'MoneyBalance': -5 is negative)"},
      {R"({"LevelIndex": -1})", "(member 'LevelIndex': -1 is negative)"},
      {R"({"IncreaseIncomeCurrentLevel": 0})",
       "(member 'IncreaseIncomeCurrentLevel': 0 is below level 1)"},
      // Deep enough to overflow the stack of a recursive reader.
      {kDeepMember.c_str(), "(nested deeper than 128 levels at byte 144)"},
  };
  // The cases share one store, so the texts kept earlier still hold their keys and case n must
  // land under number n.
  int kept = 0;
  for (const Case& c : cases) {
    prefs->SetString(SaveDataUtilities::kSaveDataKey, c.text);
    // Index 9 occurs in no case, so it shows that a refused text leaves the caller's record alone,
    // even where some members could be read.
    SaveData data(9);
    EXPECT_FALSE(SaveDataUtilities::TryLoad(*prefs, log, data)) << c.text;
    EXPECT_EQ(data.LevelIndex, 9) << "left as it was";
    const std::string key = "SAVE_DATA_KEY.corrupt-" + std::to_string(++kept);
    // The fallback tells a kept empty text from a key that was never written.
    EXPECT_EQ(prefs->GetString(key, "(absent)"), c.text);
    ASSERT_FALSE(sink->Lines().empty());
    const std::string& warning = sink->Lines().back();
    EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"" + key + "\" in " + dir), std::string::npos) << warning;
  }
  prefs.reset();
  prefs = std::make_unique<PrefsStore>(dir, log);
  EXPECT_EQ(prefs->GetString("SAVE_DATA_KEY.corrupt-2"), "[1, 2]") << "kept durably";
}

TEST_F(SaveDataTest, BadTextThatCannotBeWrittenIsNotCalledKept) {
  prefs->SetString(SaveDataUtilities::kSaveDataKey, "[1, 2]");
  // Written out before writes start to fail, so the folder holds a text that the failed attempt
  // could damage.
  prefs->Save();
  prefs.reset();
  {
    testing::FailingWrites readOnlyFolder;
    PrefsStore store(dir, log);
    SaveData data(0);
    // Drops earlier lines, so that the checks below see only what TryLoad reports.
    sink->Clear();
    EXPECT_FALSE(SaveDataUtilities::TryLoad(store, log, data));
    EXPECT_TRUE(sink->Contains("its text is under the prefs key \"SAVE_DATA_KEY.corrupt-1\" but " +
                               dir + " cannot be written now"))
        << ::testing::PrintToString(sink->Lines());
    EXPECT_FALSE(sink->Contains("kept its text"));
  }
  // A new store reads the folder itself, not the memory of the one that failed to write.
  EXPECT_EQ(PrefsStore(dir, log).GetString(SaveDataUtilities::kSaveDataKey), "[1, 2]");
}

}  // namespace
}  // namespace lump
