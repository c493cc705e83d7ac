/*
 * Drives the store against real files in a temporary folder and checks both the values read back
 * and the log lines. The usual course is that a store in an inner block saves and is destroyed,
 * the test then alters prefs.json or prefs.journal, and a fresh Open shows what was recovered.
 * Those blocks matter: closing a store writes to the folder, so damage has to come after it, and a
 * folder admits one open store at a time. The fixture gives each test its own folder and log,
 * while loops clean up between their own rounds.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/test_folder.h"
#include "platform/prefs/prefs_test_support.h"

namespace lump {
namespace {

using prefs_test::ReadText;
using prefs_test::WriteText;

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Returned without a copy or move, which the store does not allow. In `Open().GetString(...)`
  // the store is closed again at the end of that statement.
  PrefsStore Open(PrefsOptions options = {}) { return PrefsStore(folder.Path(), log, options); }
  bool Logged(std::string_view fragment) const { return sink.Contains(fragment); }

  prefs_test::TempFolder folder;
  Log log;
  // Declared after `log` because members are initialized in order and this one needs a finished
  // log.
  MemoryLogSink& sink = prefs_test::AddMemorySink(log);
};

// Text that breaks careless quoting or length handling: escapes, two- to four-byte UTF-8
// sequences, JSON inside a string, an empty value, and a key that itself needs escaping.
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
    // The fallback differs from every stored value, so even the row holding "" cannot pass as an
    // absent key.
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
    // "gone" has already been stored, so this removal must itself reach the disk, or the key would
    // return on reopening.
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
    // DeleteAll and the Set after it go out in one Save; applied in the wrong order, they would
    // lose "after" as well.
    store.DeleteAll();
    store.SetString("after", "1");
    store.Save();
  }
  PrefsStore store = Open();
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.GetString("after"), "1");
  // Ordinary use logs nothing, not even at info level.
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(PrefsStoreTest, CleanCloseLeavesEverythingInPrefsJson) {
  {
    PrefsStore store = Open();
    store.SetString("saved", "1");
    store.Save();
    // Never saved explicitly; the destructor's own Save has to pick it up before it closes the
    // backend.
    store.SetString("unsaved", "2");
  }
  // Pins the exact text: one tab of indent, sorted keys and a final newline.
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
    // The temporary store lives until the call returns, then closes, so the folder can be removed
    // on the next line.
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
  // The tail was built with an explicit length because a plain literal would stop at its first
  // zero byte. Its 5 bytes are the count expected in the log line below.
  WriteText(folder.File("prefs.journal"), ReadText(folder.File("prefs.journal")) + partialRecord);
  {
    PrefsStore store = Open();
    EXPECT_EQ(store.GetString("a"), "1");
    // Saving after the drop shows that the new record lands where the next opening can read it,
    // not behind the torn bytes.
    store.SetString("b", "2");
    store.Save();
  }
  PrefsStore store = Open();
  EXPECT_EQ(store.GetString("a"), "1");
  EXPECT_EQ(store.GetString("b"), "2");
  EXPECT_TRUE(Logged("info: prefs: dropped 5 bytes of an unfinished record"));
  EXPECT_FALSE(Logged("warning"));
}

TEST_F(PrefsStoreTest, DamagedJournalRecordLosesOnlyItselfAndIsCopiedBeforeTheRewrite) {
  std::string journal;
  std::size_t second = 0, third = 0;
  {
    // Left as a killed process leaves them: a clean close would fold the journal into prefs.json.
    PrefsStore store = Open();
    store.SetString("a", "1");
    store.Save();
    // The journal's size before and after b's Save brackets b's record, from byte `second` up to
    // but not including `third`. The expected warning is built from these two numbers.
    second = std::filesystem::file_size(folder.File("prefs.journal"));
    store.SetString("b", "2");
    store.Save();
    third = std::filesystem::file_size(folder.File("prefs.journal"));
    store.SetString("c", "3");
    store.Save();
    // Read while the store is still open, since its destructor would change the files.
    journal = ReadText(folder.File("prefs.journal"));
  }
  // Without prefs.json the values can come only from the journal.
  std::filesystem::remove(folder.File("prefs.json"));
  // Damage b's payload, then its length field (which then points past the end of the file).
  for (const std::size_t damageAt : {second + 10, second + 3}) {
    SCOPED_TRACE(damageAt);
    std::string damaged = journal;
    // XOR flips a single bit, so the byte is sure to differ from what was written.
    damaged[damageAt] ^= 0x40;
    WriteText(folder.File("prefs.journal"), damaged);
    sink.Clear();
    {
      PrefsStore store = Open();
      EXPECT_EQ(store.GetString("a"), "1");
      EXPECT_FALSE(store.HasKey("b"));
      EXPECT_EQ(store.GetString("c"), "3") << "an intact record after the damage is kept";
      store.SetString("d", "4");
      store.Save();
    }
    const std::string aside = folder.File("prefs.journal.corrupt-1");
    EXPECT_TRUE(Logged("warning: prefs: " + folder.File("prefs.journal") + " is damaged at byte " +
                       std::to_string(second) + " (skipped " + std::to_string(third - second) +
                       " bytes); kept its 3 intact records (1 of them after the damage); "
                       "copied it to " +
                       aside))
        << ::testing::PrintToString(sink.Lines());
    EXPECT_EQ(ReadText(aside), damaged);
    PrefsStore store = Open();
    // Joining the values checks all three at once: a missing key adds "" and the result is shorter
    // than "134".
    EXPECT_EQ(store.GetString("a") + store.GetString("c") + store.GetString("d"), "134");
    // Copies take the first free number, so this name must be free again for the second round to
    // expect "corrupt-1".
    std::filesystem::remove(aside);
    std::filesystem::remove(folder.File("prefs.json"));
  }
}

TEST_F(PrefsStoreTest, BrokenPrefsJsonIsMovedAsideAndTheStoreCarriesOn) {
  // Reaches the different refusals of ParsePrefsJson: no text, an unclosed object, an array, a
  // value that is a number, bytes that are not UTF-8, and 100000 open brackets for the depth check
  // that runs before the parser.
  const std::vector<std::string> brokenFiles{
      "",           "{\"a\": \"1\"",    "[\"a\", \"1\"]",
      "{\"a\": 1}", "\xFF\xFE garbage", "{\"a\": " + std::string(100000, '[')};
  for (const std::string& broken : brokenFiles) {
    for (const bool keepJournal : {true, false}) {
      SCOPED_TRACE(broken + (keepJournal ? " with journal" : " alone"));
      {
        PrefsStore store = Open();
        store.SetString("a", "1");
        store.Save();
      }
      // Written only after the store has closed, since closing rewrites prefs.json.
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
      // The same wording is expected when the journal was removed and there is nothing in it to
      // start from.
      EXPECT_TRUE(Logged("starting from the journal; copied it to " + aside));
      EXPECT_EQ(ReadText(aside), broken);
      // Proves that a readable store was written in place of the broken file, not just that one
      // opening coped with it.
      EXPECT_EQ(Open().GetString("b"), "2");
      std::filesystem::remove_all(folder.Path());
    }
  }
}

TEST_F(PrefsStoreTest, WhatIsNotARegularFileIsMovedAsideWithoutBlocking) {
  // Pairs the file to be replaced with the end of the warning, which names the other file as the
  // source of the values.
  const struct {
    const char* file;
    const char* outcome;
  } files[] = {{"prefs.json", "; starting from the journal"},
               {"prefs.journal", "; starting from prefs.json"}};
  // A FIFO would block a plain open() for ever, waiting for a writer.
  const std::function<void(const std::string&)> makers[] = {
      [](const std::string& path) { std::filesystem::create_directory(path); },
      [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }};
  for (const auto& c : files) {
    for (const auto& make : makers) {
      SCOPED_TRACE(c.file);
      {
        PrefsStore store = Open();
        store.SetString("a", "1");
        store.Save();
      }
      std::filesystem::remove(folder.File(c.file));
      make(folder.File(c.file));
      sink.Clear();
      // The value has to come from the file left alone, so a clean close must have left it
      // readable from either one.
      EXPECT_EQ(Open().GetString("a"), "1");
      const std::string aside = folder.File(c.file) + ".corrupt-1";
      EXPECT_TRUE(Logged("warning: prefs: " + folder.File(c.file) +
                         " is not a regular file; moved it to " + aside + c.outcome))
          << ::testing::PrintToString(sink.Lines());
      EXPECT_FALSE(std::filesystem::is_regular_file(aside));
      std::filesystem::remove_all(folder.Path());
    }
  }
}

// What opening the store says, run as a user without root's right to read anything, in a
// child process (so this one keeps its rights); "" when it opened.
std::string OpenWithoutRootRights(const std::string& folder) {
  // The child's memory is its own after the fork, so its message travels back through this pipe.
  // The array hides the function's name, hence `::pipe`.
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string said;
    // The group goes first: once the user is no longer root, setgid would be refused. A run that
    // is not root to begin with skips both.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) said = "no setuid";
    try {
      Log quiet;
      // The store is opened and closed within this statement; if nothing is thrown, `said` stays
      // empty.
      if (said.empty()) PrefsStore store(folder, quiet);
    } catch (const std::runtime_error& e) {
      said = e.what();
    }
    ::write(pipe[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string said;
  char buffer[512];
  // read returns 0 only when every write end is closed, which is why the parent closed its own
  // first. Reading before waitpid also keeps a child with a long message from blocking on a full
  // pipe.
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return said;
}

// A link planted at any of the store's names, pointing outside the folder, is never
// written through, and a FIFO there never blocks: the values go on being kept.
TEST_F(PrefsStoreTest, LinksAndFifosAtTheStoresNamesAreNeverWrittenThrough) {
  prefs_test::TempFolder outside;
  std::filesystem::create_directories(outside.Path());
  const std::string target = outside.File("elsewhere");
  const std::string targetBytes = "not the game's\n";
  const std::function<void(const std::string&)> makers[] = {
      [&](const std::string& path) { std::filesystem::create_symlink(target, path); },
      [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }};
  for (const char* file : {"prefs.json", "prefs.journal", "prefs.json.tmp", "prefs.journal.tmp"}) {
    for (const auto& make : makers) {
      SCOPED_TRACE(file);
      // Restored each round so that the comparison below starts from known bytes.
      WriteText(target, targetBytes);
      {
        PrefsStore store = Open();
        store.SetString("a", "1");
        store.Save();
      }
      // The temporary names may not exist at this point; remove then just returns false.
      std::filesystem::remove(folder.File(file));
      make(folder.File(file));
      {
        PrefsStore store = Open({.journalLimitBytes = 1});  // every Flush compacts
        EXPECT_EQ(store.GetString("a"), "1");
        store.SetString("b", "2");
        // Saving must go on working with the planted entry there, not merely leave the target
        // alone.
        EXPECT_TRUE(store.Save());
        store.Flush();
      }
      EXPECT_EQ(ReadText(target), targetBytes);
      PrefsStore reopened = Open();
      EXPECT_EQ(reopened.GetString("a") + reopened.GetString("b"), "12");
      std::filesystem::remove_all(folder.Path());
    }
  }
}

// One run per folder: a second store on it is refused and changes nothing, and the
// first goes on saving.
TEST_F(PrefsStoreTest, ASecondStoreOnAFolderInUseIsRefused) {
  // Stays open for the whole test, because the refusal depends on another store holding the
  // folder.
  PrefsStore first = Open();
  first.SetString("level", "1");
  ASSERT_TRUE(first.Save());
  const std::string journal = ReadText(folder.File("prefs.journal"));
  try {
    Open();
    // Reached only if the second opening did not throw.
    ADD_FAILURE() << "a second store opened the folder";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "prefs: the progress in " + folder.Path() +
                                         " is in use by another run of the game; left it as it is");
  }
  EXPECT_EQ(ReadText(folder.File("prefs.journal")), journal);
  // The refused opening must not have cost the first store its ability to write.
  first.SetString("level", "2");
  EXPECT_TRUE(first.Save());
}

TEST_F(PrefsStoreTest, AReadErrorIsAnErrorAndTouchesNothing) {
  for (const char* file : {"prefs.json", "prefs.journal"}) {
    SCOPED_TRACE(file);
    {
      PrefsStore store = Open();
      store.SetString("a", "1");
      store.Save();
    }
    // The readable file is watched too: a failure on one must not lead to a rewrite of the other.
    const std::string other =
        folder.File(file == std::string("prefs.json") ? "prefs.journal" : "prefs.json");
    const std::string otherBytes = ReadText(other);
    const std::string bytes = ReadText(folder.File(file));
    // The folder is open to all, the file to nobody: reading it fails as permissions do.
    ::chmod(std::filesystem::path(folder.Path()).parent_path().c_str(), 0711);
    ::chmod(folder.Path().c_str(), 0777);
    ::chmod(folder.File(file).c_str(), 0);
    // Permission bits do not stop root, so the opening is tried in a child that has given up
    // root's rights.
    EXPECT_EQ(OpenWithoutRootRights(folder.Path()),
              "prefs: cannot read " + folder.File(file) +
                  ": Permission denied; left the saved progress as it is");
    ::chmod(folder.File(file).c_str(), 0644);
    EXPECT_EQ(ReadText(folder.File(file)), bytes);
    EXPECT_EQ(ReadText(other), otherBytes);
    // A file that cannot be read is not known to be broken, so it must keep its name.
    EXPECT_FALSE(std::filesystem::exists(folder.File(std::string(file) + ".corrupt-1")));
    std::filesystem::remove_all(folder.Path());
  }
}

TEST_F(PrefsStoreTest, EmptyJournalIsNotDamage) {
  {
    PrefsStore store = Open();
    store.SetString("a", "1");
  }
  WriteText(folder.File("prefs.journal"), "");
  EXPECT_EQ(Open().GetString("a"), "1");
  // Comparing the whole list also proves that no warning came with the info line.
  EXPECT_EQ(sink.Lines(), std::vector<std::string>{"info: prefs: " + folder.File("prefs.journal") +
                                                   " is empty; starting from prefs.json"});
}

TEST_F(PrefsStoreTest, ADamagedJournalOnAFullDiskStaysUntilItsCopyIsMade) {
  {
    PrefsStore store = Open();
    store.SetString("a", "1");
    store.Save();
    store.SetString("b", "2");
    store.Save();
  }
  std::filesystem::remove(folder.File("prefs.json"));
  std::string damaged = ReadText(folder.File("prefs.journal"));
  // The length 12 counts 4 bytes before the text and 8 in "damaged!", and keeps the zero bytes in
  // the string.
  damaged += std::string("\x02\0\0\0damaged!", 12);  // a record failing its checksum, then more
  WriteText(folder.File("prefs.journal"), damaged);
  {
    // Declared before the store and so destroyed after it: the store's closing writes fail as
    // well.
    testing::FailingWrites fullDisk;
    PrefsStore store = Open();
    EXPECT_EQ(store.GetString("a") + store.GetString("b"), "12");
    store.SetString("c", "3");
    EXPECT_FALSE(store.Save()) << "a Save that could not be written says so";
  }
  EXPECT_TRUE(Logged("could not copy " + folder.File("prefs.journal") +
                     ": File too large, so it stays as it is and nothing is written to " +
                     folder.Path() + " until a copy can be made"))
      << ::testing::PrintToString(sink.Lines());
  // Neither the failed Save nor the close may touch the only copy of the damaged bytes.
  EXPECT_EQ(ReadText(folder.File("prefs.journal")), damaged);
  EXPECT_FALSE(std::filesystem::exists(folder.File("prefs.journal.corrupt-1")));
  // Writes work again here, so this opening can make the copy that failed before, and Save
  // succeeds after it.
  PrefsStore store = Open();
  EXPECT_EQ(store.GetString("a") + store.GetString("b"), "12");
  EXPECT_EQ(ReadText(folder.File("prefs.journal.corrupt-1")), damaged);
  EXPECT_TRUE(store.Save());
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
    // Two Flushes have failed by now, yet the exact list allows one line. The reason is what Linux
    // reports when asked to unlink a folder.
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
  // "b" was saved while compaction kept failing, so its presence shows that saving does not depend
  // on it.
  EXPECT_EQ(store.GetString("a") + store.GetString("b") + store.GetString("c"), "123");
}

TEST_F(PrefsStoreTest, CompactionKeepsEverythingAndBoundsTheJournal) {
  PrefsMap expected;
  {
    PrefsStore store = Open({.journalLimitBytes = 200});
    for (int i = 0; i < 500; ++i) {
      // 500 steps over 37 names touch each key 13 or 14 times. Every fifth step deletes: step 4
      // deletes key4 before it exists, and step 41 then sets it.
      const std::string key = "key" + std::to_string(i % 37);
      if (i % 5 == 4) {
        store.DeleteKey(key);
        expected.erase(key);
      } else {
        store.SetString(key, "value \"" + std::to_string(i) + "\"\n");
        expected[key] = "value \"" + std::to_string(i) + "\"\n";
      }
      store.Save();
      // Saving every step but flushing every third lets several records gather before a compaction
      // can run.
      if (i % 3 == 0) store.Flush();
    }
    store.Flush();
  }
  const std::size_t journalBytes = std::filesystem::file_size(folder.File("prefs.journal"));
  PrefsStore store = Open();
  for (const auto& [key, value] : expected) EXPECT_EQ(store.GetString(key), value) << key;
  for (int i = 0; i < 37; ++i) {
    const std::string key = "key" + std::to_string(i);
    // Checks absence as well as presence, so a deleted key brought back by a compaction would fail
    // here.
    EXPECT_EQ(store.HasKey(key), expected.count(key) == 1) << key;
  }
  // The 400 Sets carry 4712 bytes of values alone, so a journal that kept them all would break
  // this bound.
  EXPECT_LT(journalBytes, 2000u);
  EXPECT_TRUE(sink.Lines().empty());
}

}  // namespace
}  // namespace lump
