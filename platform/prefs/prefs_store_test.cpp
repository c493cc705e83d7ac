#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/prefs/prefs_test_support.h"

namespace lump {
namespace {

using prefs_test::ReadText;
using prefs_test::WriteText;

class PrefsStoreTest : public testing::Test {
 protected:
  PrefsStore Open(PrefsOptions options = {}) { return PrefsStore(folder.Path(), log, options); }
  bool Logged(std::string_view fragment) const { return sink.Contains(fragment); }

  prefs_test::TempFolder folder;
  Log log;
  MemoryLogSink& sink = prefs_test::AddMemorySink(log);
};

const std::vector<std::pair<std::string, std::string>> kAwkwardValues{
    {"quotes", "say \"hi\" 'there'"},
    {"newlines", "line one\nline two\r\n\ttabbed\\n"},
    {"unicode", "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8E\x88"},
    {"json", "{\"money\": 5, \"levels\": [1, 2, 3]}"},
    {"empty", ""},
    {"key with \"quotes\"\nand newline", "v"},
    {"long", std::string(5000, 'x')},
};

void SaveAwkwardValues(PrefsStore& store) {
  for (const auto& [key, value] : kAwkwardValues) store.SetString(key, value);
  store.Save();
}

void ExpectAwkwardValues(const PrefsStore& store) {
  for (const auto& [key, value] : kAwkwardValues) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetString(key, "missing"), value) << key;
  }
}

TEST_F(PrefsStoreTest, SetGetHasDeleteSurviveReopen) {
  {
    PrefsStore store = Open();
    EXPECT_EQ(store.Folder(), folder.Path());
    EXPECT_EQ(store.GetString("level", "fallback"), "fallback");
    store.SetString("level", "3");
    store.SetString("money", "120");
    store.SetString("gone", "x");
    store.Save();
    store.DeleteKey("gone");
    store.SetString("money", "125");
    store.Save();
    EXPECT_FALSE(store.HasKey("gone"));
  }
  {
    PrefsStore store = Open();
    EXPECT_EQ(store.GetString("level"), "3");
    EXPECT_EQ(store.GetString("money"), "125");
    EXPECT_FALSE(store.HasKey("gone"));
    store.DeleteAll();
    store.SetString("after", "1");
    store.Save();
  }
  PrefsStore store = Open();
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.GetString("after"), "1");
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(PrefsStoreTest, CleanCloseLeavesEverythingInPrefsJson) {
  {
    PrefsStore store = Open();
    store.SetString("saved", "1");
    store.Save();
    store.SetString("unsaved", "2");
  }
  EXPECT_EQ(ReadText(folder.File("prefs.json")),
            "{\n\t\"saved\": \"1\",\n\t\"unsaved\": \"2\"\n}\n");
  PrefsStore store = Open();
  EXPECT_EQ(store.GetString("unsaved"), "2");
}

TEST_F(PrefsStoreTest, AwkwardStringsSurviveFromEitherFileAlone) {
  // The journal alone, prefs.json alone (written by the compaction at first open and at Flush).
  for (const char* dropped : {"prefs.json", "prefs.journal"}) {
    SCOPED_TRACE(dropped);
    {
      PrefsStore store = Open({.journalLimitBytes = 0});
      SaveAwkwardValues(store);
      store.Flush();
    }
    std::filesystem::remove(folder.File(dropped));
    ExpectAwkwardValues(Open());
    std::filesystem::remove_all(folder.Path());
  }
}

TEST_F(PrefsStoreTest, TornJournalTailIsDroppedWithoutWarning) {
  {
    PrefsStore store = Open();
    store.SetString("a", "1");
    store.Save();
  }
  // What a kill in the middle of the next Save's write() leaves: part of a record.
  const std::string partialRecord("\x30\0\0\0\x12", 5);
  WriteText(folder.File("prefs.journal"), ReadText(folder.File("prefs.journal")) + partialRecord);
  {
    PrefsStore store = Open();
    EXPECT_EQ(store.GetString("a"), "1");
    store.SetString("b", "2");
    store.Save();
  }
  PrefsStore store = Open();
  EXPECT_EQ(store.GetString("a"), "1");
  EXPECT_EQ(store.GetString("b"), "2");
  EXPECT_TRUE(Logged("info: prefs: dropped 5 bytes of an unfinished record"));
  EXPECT_FALSE(Logged("warning"));
}

TEST_F(PrefsStoreTest, DamagedJournalRecordKeepsWhatPrecedesAndIsMovedAside) {
  std::size_t damageAt = 0;
  std::string journal;
  {
    PrefsStore store = Open();
    store.SetString("a", "1");
    store.Save();
    damageAt = std::filesystem::file_size(folder.File("prefs.journal")) + 10;
    store.SetString("b", "2");
    store.Save();
    store.SetString("c", "3");
    store.Save();
    journal = ReadText(folder.File("prefs.journal"));
  }
  // Put back the files as a killed process would have left them: a clean
  // close would have folded the journal into prefs.json.
  std::filesystem::remove(folder.File("prefs.json"));
  journal[damageAt] ^= 0x40;
  WriteText(folder.File("prefs.journal"), journal);
  {
    PrefsStore store = Open();
    EXPECT_EQ(store.GetString("a"), "1");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetString("d", "4");
    store.Save();
  }
  const std::string aside = folder.File("prefs.journal.corrupt-1");
  EXPECT_TRUE(Logged("warning: prefs: " + folder.File("prefs.journal") + " is damaged"));
  EXPECT_TRUE(Logged("moved it to " + aside));
  EXPECT_EQ(ReadText(aside), journal);
  PrefsStore store = Open();
  EXPECT_EQ(store.GetString("a"), "1");
  EXPECT_EQ(store.GetString("d"), "4");
}

TEST_F(PrefsStoreTest, BrokenPrefsJsonIsMovedAsideAndTheStoreCarriesOn) {
  const std::vector<std::string> brokenFiles{"", "{\"a\": \"1\"", "[\"a\", \"1\"]", "{\"a\": 1}",
                                             "\xFF\xFE garbage"};
  for (const std::string& broken : brokenFiles) {
    for (const bool keepJournal : {true, false}) {
      SCOPED_TRACE(broken + (keepJournal ? " with journal" : " alone"));
      {
        PrefsStore store = Open();
        store.SetString("a", "1");
        store.Save();
      }
      WriteText(folder.File("prefs.json"), broken);
      if (!keepJournal) std::filesystem::remove(folder.File("prefs.journal"));
      sink.Clear();
      {
        PrefsStore store = Open();
        // The journal is self-contained, so with it nothing is lost.
        EXPECT_EQ(store.HasKey("a"), keepJournal);
        store.SetString("b", "2");
        store.Save();
      }
      const std::string aside = folder.File("prefs.json.corrupt-1");
      EXPECT_TRUE(Logged("warning: prefs: " + folder.File("prefs.json") + " is not a JSON object"));
      EXPECT_TRUE(Logged("moved it to " + aside));
      EXPECT_EQ(ReadText(aside), broken);
      EXPECT_EQ(Open().GetString("b"), "2");
      std::filesystem::remove_all(folder.Path());
    }
  }
}

TEST_F(PrefsStoreTest, AnUnreadableFileIsMovedAsideAndTheOtherOneServes) {
  const struct {
    const char* file;
    const char* outcome;
  } cases[] = {{"prefs.json", "; starting from the journal"},
               {"prefs.journal", "; starting from prefs.json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    {
      PrefsStore store = Open();
      store.SetString("a", "1");
      store.Save();
    }
    // A folder in the file's place opens but cannot be read.
    std::filesystem::remove(folder.File(c.file));
    std::filesystem::create_directory(folder.File(c.file));
    sink.Clear();
    EXPECT_EQ(Open().GetString("a"), "1");
    const std::string aside = folder.File(c.file) + ".corrupt-1";
    EXPECT_TRUE(Logged("warning: prefs: cannot read " + folder.File(c.file) + ": "));
    EXPECT_TRUE(Logged("moved it to " + aside + std::string(c.outcome)));
    EXPECT_TRUE(std::filesystem::is_directory(aside));
    std::filesystem::remove_all(folder.Path());
  }
}

TEST_F(PrefsStoreTest, FailedCompactionIsLoggedOnceAndNothingIsLost) {
  {
    PrefsStore store = Open({.journalLimitBytes = 0});
    store.SetString("a", "1");
    store.Save();
    // A folder where the snapshot's temporary file goes makes every compaction fail.
    std::filesystem::create_directory(folder.File("prefs.json.tmp"));
    store.Flush();
    store.SetString("b", "2");
    store.Save();
    store.Flush();
    EXPECT_EQ(sink.Lines(),
              (std::vector<std::string>{"error: prefs: cannot write " +
                                        folder.File("prefs.json.tmp") + ": Is a directory"}));
    std::filesystem::remove(folder.File("prefs.json.tmp"));
    store.SetString("c", "3");
    store.Save();
    store.Flush();
    EXPECT_TRUE(Logged("info: prefs: writing to " + folder.Path() + " works again"));
  }
  PrefsStore store = Open();
  EXPECT_EQ(store.GetString("a") + store.GetString("b") + store.GetString("c"), "123");
}

TEST_F(PrefsStoreTest, CompactionKeepsEverythingAndBoundsTheJournal) {
  PrefsMap expected;
  {
    PrefsStore store = Open({.journalLimitBytes = 200});
    for (int i = 0; i < 500; ++i) {
      const std::string key = "key" + std::to_string(i % 37);
      if (i % 5 == 4) {
        store.DeleteKey(key);
        expected.erase(key);
      } else {
        store.SetString(key, "value \"" + std::to_string(i) + "\"\n");
        expected[key] = "value \"" + std::to_string(i) + "\"\n";
      }
      store.Save();
      if (i % 3 == 0) store.Flush();
    }
    store.Flush();
  }
  const std::size_t journalBytes = std::filesystem::file_size(folder.File("prefs.journal"));
  PrefsStore store = Open();
  for (const auto& [key, value] : expected) EXPECT_EQ(store.GetString(key), value) << key;
  for (int i = 0; i < 37; ++i) {
    const std::string key = "key" + std::to_string(i);
    EXPECT_EQ(store.HasKey(key), expected.count(key) == 1) << key;
  }
  EXPECT_LT(journalBytes, 2000u);
  EXPECT_TRUE(sink.Lines().empty());
}

}  // namespace
}  // namespace lump
