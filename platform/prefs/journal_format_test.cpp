/*
 * Checks the checksum first, then how Replay copes with damage. A fixture builds a small journal
 * in memory with the real append functions and remembers where its records start; the tests cut,
 * flip or extend copies of it and compare the reported ending, the record counts and the values
 * that survive.
 */
#include "platform/prefs/journal_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace lump::prefs_journal {
namespace {

TEST(PrefsJournal, Crc32MatchesTheStandardCheckValue) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  // Passing the first part's result as the seed must equal one pass over all the bytes; records
  // chain length and payload this way.
  EXPECT_EQ(Crc32("56789", Crc32("1234")), 0xCBF43926u);
}

// Magic, a full record {a: 1}, then one record setting b and one deleting a.
struct Fixture {
  std::string bytes{kMagic};
  std::size_t secondRecord = 0;
  std::size_t thirdRecord = 0;
  Fixture() {
    AppendFullRecord({{"a", "1"}}, bytes);
    // The full record has an 8-byte header and a 12-byte payload, so this is 8 + 20 = 28; the next
    // record takes 25 bytes, which puts thirdRecord at 53.
    secondRecord = bytes.size();
    const std::vector<PrefsChange> setB{{PrefsChange::Kind::Set, "b", "two\n\"2\""}};
    AppendRecord(setB, bytes);
    thirdRecord = bytes.size();
    const std::vector<PrefsChange> deleteA{{PrefsChange::Kind::Delete, "a", {}}};
    AppendRecord(deleteA, bytes);
  }
};

TEST(PrefsJournal, ReplayClassifiesHowTheJournalEnds) {
  const Fixture f;
  std::string flippedMiddle = f.bytes;
  // Payload byte 2 belongs to the key's length, but the checksum fails before the payload is
  // parsed.
  flippedMiddle[f.secondRecord + kRecordHeaderBytes + 2] ^= 0x20;
  std::string longLengthMiddle = f.bytes;
  longLengthMiddle[f.secondRecord + 3] = '\x7f';  // now points far past the end of the file
  std::string flippedLast = f.bytes;
  // The damaged record still reaches exactly to the end of the file, which cannot be told from an
  // unfinished write, so TornTail is expected.
  flippedLast.back() ^= 0x01;
  struct Case {
    const char* name;
    std::string bytes;
    JournalEnd end;
    std::size_t records;
    PrefsMap values;
  };
  const std::vector<Case> cases{
      {"clean", f.bytes, JournalEnd::Clean, 3, {{"b", "two\n\"2\""}}},
      {"cut inside the last record",
       f.bytes.substr(0, f.bytes.size() - 3),
       JournalEnd::TornTail,
       2,
       {{"a", "1"}, {"b", "two\n\"2\""}}},
      {"cut inside a record header",
       f.bytes.substr(0, f.thirdRecord + 5),
       JournalEnd::TornTail,
       2,
       {{"a", "1"}, {"b", "two\n\"2\""}}},
      {"zeros after the last record",
       f.bytes + std::string(64, '\0'),
       JournalEnd::TornTail,
       3,
       {{"b", "two\n\"2\""}}},
      {"bad checksum in the last record",
       flippedLast,
       JournalEnd::TornTail,
       2,
       {{"a", "1"}, {"b", "two\n\"2\""}}},
      // Damage in the middle loses the record it hit, not the intact ones after it.
      {"bad checksum in the middle", flippedMiddle, JournalEnd::Corrupt, 2, {}},
      {"length in the middle points past the end", longLengthMiddle, JournalEnd::Corrupt, 2, {}},
      {"wrong magic",
       "LUMPXXXX" + f.bytes.substr(8),
       JournalEnd::Corrupt,
       3,
       {{"b", "two\n\"2\""}}},
      {"junk after the last record",
       f.bytes + std::string("\0\0\0\0junk", 8),
       JournalEnd::Corrupt,
       3,
       {{"b", "two\n\"2\""}}},
      {"not a journal at all", std::string(300, 'x'), JournalEnd::Corrupt, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replay applies changes on top of what the map holds, so each case needs an empty one.
    PrefsMap values;
    const ReplayResult result = Replay(c.bytes, values);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.records, c.records);
    EXPECT_EQ(values, c.values);
  }
}

TEST(PrefsJournal, DamageIsLocatedAndMeasured) {
  const Fixture f;
  std::string bytes = f.bytes;
  bytes[f.secondRecord + kRecordHeaderBytes + 2] ^= 0x20;
  PrefsMap values;
  const ReplayResult result = Replay(bytes, values);
  // Damage is reported at the start of the bad record, 28, not at the flipped byte, 38. The
  // skipped bytes are that whole record: 53 - 28 = 25.
  EXPECT_EQ(result.damageAt, f.secondRecord);
  EXPECT_EQ(result.skippedBytes, f.thirdRecord - f.secondRecord);
  EXPECT_EQ(result.intactBytes, f.secondRecord);
  EXPECT_EQ(result.recordsAfterDamage, 1u);
}

}  // namespace
}  // namespace lump::prefs_journal
