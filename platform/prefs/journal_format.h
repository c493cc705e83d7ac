#pragma once
// The prefs journal's bytes (docs/prefs.md): an 8-byte magic, then records of
// [u32 payload length][u32 CRC-32 of length and payload][payload], little-endian.
// A payload is a run of changes, applied all or nothing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_backend.h"

namespace lump::prefs_journal {

inline constexpr std::string_view kMagic{"LUMPJRN1", 8};
inline constexpr std::size_t kRecordHeaderBytes = 8;

// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320); pass the
// previous result as `crc` to continue over more bytes.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

// Appends one record holding `changes` to `out`.
void AppendRecord(std::span<const PrefsChange> changes, std::string& out);
// Appends the record that rebuilds `all` from nothing: DeleteAll, then every key.
void AppendFullRecord(const PrefsMap& all, std::string& out);

enum class JournalEnd {
  Clean,     // every byte belonged to an intact record
  TornTail,  // the last record was cut short (a kill or power loss mid-write)
  Corrupt,   // bytes that belong to no intact record, other than a torn tail; or a bad magic
};

struct ReplayResult {
  JournalEnd end = JournalEnd::Clean;
  std::size_t intactBytes = 0;  // magic plus every record before the first bad byte
  std::size_t records = 0;      // every record applied, after damage too
  std::size_t recordsAfterDamage = 0;
  std::size_t damageAt = 0;      // the first bad byte (Corrupt only)
  std::size_t skippedBytes = 0;  // bytes of no intact record (Corrupt only)
  std::size_t baseBytes = 0;     // magic plus the first record: what a fresh journal holds
};

// Applies every intact record of `journal` to `values` in order. Past a bad
// record it looks for the next intact one (its CRC covers its length, so a
// false match is a 1 in 2^32 chance per byte) and carries on from there:
// damage in the middle loses only the records it hit.
ReplayResult Replay(std::string_view journal, PrefsMap& values);

}  // namespace lump::prefs_journal
