/*
 * Runs LocalStorageBackend under a real PrefsStore, with a map in memory in place of the browser.
 * The fixture owns the contents and the log, so both outlive each store: a test can preset values,
 * switch refusals on or off in mid-run, and call Open again to act as a page reload.
 */
#include "platform/prefs/web/local_storage_backend.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/prefs/prefs_store.h"

namespace lump::web {
namespace {

// A storage in memory that can be told to refuse, as a browser does with
// storage switched off or full.
struct StorageContents {
  std::map<std::string, std::string> values;
  bool readFails = false;
  bool writeFails = false;
};

class MemoryStorage final : public KeyValueStorage {
 public:
  explicit MemoryStorage(StorageContents& contents) : _contents(contents) {}
  StorageRead Read(const std::string& key, std::string& out) override {
    if (_contents.readFails) {
      out = "SecurityError: storage is disabled";
      return StorageRead::Failed;
    }
    auto found = _contents.values.find(key);
    if (found == _contents.values.end()) return StorageRead::Missing;
    out = found->second;
    return StorageRead::Ok;
  }
  bool Write(const std::string& key, const std::string& value, std::string& reason) override {
    if (_contents.writeFails) {
      reason = "QuotaExceededError: the quota has been exceeded";
      return false;
    }
    _contents.values[key] = value;
    return true;
  }

 private:
  // Held by reference, because the storage object goes away with its store while the contents must
  // stay for the next Open.
  StorageContents& _contents;
};

class LocalStorageBackendTest : public testing::Test {
 protected:
  PrefsStore Open() {
    return PrefsStore("test", std::make_unique<LocalStorageBackend>(
                                  std::make_unique<MemoryStorage>(contents), "lump.prefs", log));
  }

  StorageContents contents;
  Log log;
  // The cast holds because the sink is created as a MemoryLogSink right here. Must stay below
  // `log`, which its initializer uses.
  MemoryLogSink& sink = static_cast<MemoryLogSink&>(log.AddSink(std::make_unique<MemoryLogSink>()));
};

TEST_F(LocalStorageBackendTest, SaveIsInTheStorageAtOnceAndReopens) {
  {
    // The inner scope ends the first store, so whatever the second one finds has come through
    // `contents`.
    PrefsStore store = Open();
    store.SetString("SAVE_DATA_KEY", R"({"LevelIndex":2,"MoneyBalance":40})");
    store.SetString("unicode", "h\xC3\xA9llo \xF0\x9F\x8E\x88");
    EXPECT_EQ(contents.values.count("lump.prefs"), 0u) << "nothing is stored before Save";
    store.Save();
    EXPECT_EQ(contents.values.count("lump.prefs"), 1u);
    store.DeleteKey("unicode");
    store.Save();
  }
  PrefsStore store = Open();
  EXPECT_EQ(store.GetString("SAVE_DATA_KEY"), R"({"LevelIndex":2,"MoneyBalance":40})");
  EXPECT_FALSE(store.HasKey("unicode"));
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(LocalStorageBackendTest, BrokenValueIsMovedAsideToTheFirstFreeName) {
  // Takes the first name, so the search has to go on to corrupt-2.
  contents.values["lump.prefs.corrupt-1"] = "an older broken value";
  // Three ways to miss the format: no JSON at all, an array instead of an object, and a number
  // where a string belongs.
  for (const char* broken : {"not json", "[1, 2]", R"({"money": 5})"}) {
    SCOPED_TRACE(broken);
    contents.values["lump.prefs"] = broken;
    // Without this, the check below could match the warning of the round before.
    sink.Clear();
    PrefsStore store = Open();
    EXPECT_FALSE(store.HasKey("money"));
    EXPECT_TRUE(
        sink.Contains("warning: prefs: local storage lump.prefs is not a JSON object of "
                      "strings; moved it to lump.prefs.corrupt-2; starting empty"))
        << testing::PrintToString(sink.Lines());
    EXPECT_EQ(contents.values["lump.prefs.corrupt-2"], broken);
    EXPECT_EQ(contents.values["lump.prefs.corrupt-1"], "an older broken value");
    // Frees the name again; otherwise the next round would end at corrupt-3.
    contents.values.erase("lump.prefs.corrupt-2");
  }
}

TEST_F(LocalStorageBackendTest, RefusingStorageIsLoggedOnceAndTheGameGoesOn) {
  contents.readFails = true;
  contents.writeFails = true;
  PrefsStore store = Open();
  store.SetString("level", "1");
  store.Save();
  store.SetString("level", "2");
  store.Save();
  EXPECT_EQ(store.GetString("level"), "2") << "memory keeps the progress of this run";
  // One line for three refusals: the failed read sets the flag, and both failed writes find it
  // set.
  const std::vector<std::string> expected{
      "error: prefs: cannot read local storage lump.prefs: SecurityError: storage is disabled"};
  EXPECT_EQ(sink.Lines(), expected);

  contents.writeFails = false;
  store.SetString("level", "3");
  store.Save();
  EXPECT_TRUE(sink.Contains("info: prefs: writing local storage lump.prefs works again"));
  // The reopened store has to read its value from `contents`, so reading must work again too.
  contents.readFails = false;
  EXPECT_EQ(Open().GetString("level"), "3");
}

}  // namespace
}  // namespace lump::web
