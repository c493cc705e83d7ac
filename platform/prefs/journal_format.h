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
  Corrupt,   // a bad record with more data after it, or a bad magic
};

struct ReplayResult {
  JournalEnd end = JournalEnd::Clean;
  std::size_t intactBytes = 0;  // magic plus every record applied
  std::size_t records = 0;
  std::size_t baseBytes = 0;  // magic plus the first record: what a fresh journal holds
};

// Applies every intact record of `journal` to `values` in order, stopping at the first bad one.
ReplayResult Replay(std::string_view journal, PrefsMap& values);

}  // namespace lump::prefs_journal
