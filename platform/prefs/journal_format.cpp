#include "platform/prefs/journal_format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace lump::prefs_journal {
namespace {

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

void PutU32(std::uint32_t v, std::string& out) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

void PutString(std::string_view s, std::string& out) {
  PutU32(static_cast<std::uint32_t>(s.size()), out);
  out.append(s);
}

void PutChange(PrefsChange::Kind kind, std::string_view key, std::string_view value,
               std::string& out) {
  out.push_back(static_cast<char>(kind));
  if (kind == PrefsChange::Kind::DeleteAll) return;
  PutString(key, out);
  if (kind == PrefsChange::Kind::Set) PutString(value, out);
}

// Reads payloads written by AppendRecord; any inconsistency means the record is bad.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view payload) : _bytes(payload) {}

  std::optional<std::vector<PrefsChange>> Changes() {
    std::vector<PrefsChange> changes;
    while (_at < _bytes.size()) {
      PrefsChange change;
      const auto kind = static_cast<unsigned char>(_bytes[_at++]);
      if (kind < 1 || kind > 3) return std::nullopt;
      change.kind = static_cast<PrefsChange::Kind>(kind);
      if (change.kind != PrefsChange::Kind::DeleteAll && !String(change.key)) return std::nullopt;
      if (change.kind == PrefsChange::Kind::Set && !String(change.value)) return std::nullopt;
      changes.push_back(std::move(change));
    }
    return changes;
  }

 private:
  bool String(std::string& out) {
    if (_bytes.size() - _at < 4) return false;
    const std::uint32_t size = GetU32(_bytes, _at);
    _at += 4;
    if (_bytes.size() - _at < size) return false;
    out.assign(_bytes.substr(_at, size));
    _at += size;
    return true;
  }

  std::string_view _bytes;
  std::size_t _at = 0;
};

// Reserves the record header in `out`; FinishRecord fills it once the payload is in.
std::size_t BeginRecord(std::string& out) {
  const std::size_t start = out.size();
  out.append(kRecordHeaderBytes, '\0');
  return start;
}

void FinishRecord(std::size_t start, std::string& out) {
  const auto length = static_cast<std::uint32_t>(out.size() - start - kRecordHeaderBytes);
  for (int i = 0; i < 4; ++i) out[start + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  std::string_view record(out);
  record = record.substr(start);
  // The CRC covers the length too, so a damaged length cannot pass as a shorter record.
  const std::uint32_t crc = Crc32(record.substr(kRecordHeaderBytes), Crc32(record.substr(0, 4)));
  for (int i = 0; i < 4; ++i) out[start + 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
}

bool AllZero(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// The changes of the intact record that starts at `at`, with `end` set just past it.
std::optional<std::vector<PrefsChange>> ReadRecord(std::string_view journal, std::size_t at,
                                                   std::size_t& end) {
  const std::string_view rest = journal.substr(at);
  if (rest.size() < kRecordHeaderBytes) return std::nullopt;
  const std::size_t length = GetU32(rest, 0);
  if (length == 0 || length > rest.size() - kRecordHeaderBytes) return std::nullopt;
  const std::string_view payload = rest.substr(kRecordHeaderBytes, length);
  if (Crc32(payload, Crc32(rest.substr(0, 4))) != GetU32(rest, 4)) return std::nullopt;
  std::optional<std::vector<PrefsChange>> changes = PayloadReader(payload).Changes();
  if (changes) end = at + kRecordHeaderBytes + length;
  return changes;
}

// Where the next intact record at or after `from` starts, or the journal's size.
// `budget` counts the bytes checksummed; once spent, the rest counts as damaged.
std::size_t NextIntactRecord(std::string_view journal, std::size_t from, std::size_t& budget) {
  for (std::size_t at = from; at + kRecordHeaderBytes <= journal.size(); ++at) {
    const std::size_t length = GetU32(journal, at);
    if (length == 0 || length > journal.size() - at - kRecordHeaderBytes) continue;
    if (length > budget) return journal.size();
    budget -= length;
    std::size_t end = 0;
    if (ReadRecord(journal, at, end)) return at;
  }
  return journal.size();
}

// What a write cut short leaves at the end: part of a header, a header whose
// record reaches the end of the file, or zeros the file system never filled.
bool IsTornTail(std::string_view rest) {
  if (rest.size() < kRecordHeaderBytes || AllZero(rest)) return true;
  const std::size_t length = GetU32(rest, 0);
  return length != 0 && length >= rest.size() - kRecordHeaderBytes;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void AppendRecord(std::span<const PrefsChange> changes, std::string& out) {
  const std::size_t start = BeginRecord(out);
  for (const PrefsChange& change : changes) PutChange(change.kind, change.key, change.value, out);
  FinishRecord(start, out);
}

void AppendFullRecord(const PrefsMap& all, std::string& out) {
  const std::size_t start = BeginRecord(out);
  PutChange(PrefsChange::Kind::DeleteAll, {}, {}, out);
  for (const auto& [key, value] : all) PutChange(PrefsChange::Kind::Set, key, value, out);
  FinishRecord(start, out);
}

ReplayResult Replay(std::string_view journal, PrefsMap& values) {
  ReplayResult result;
  // Damage made of many short fake headers could make the search quadratic; this bounds it.
  std::size_t searchBudget = 64 * journal.size() + (1u << 20);
  std::size_t at = kMagic.size();
  if (journal.substr(0, kMagic.size()) != kMagic) {
    result.end = JournalEnd::Corrupt;
    at = NextIntactRecord(journal, 1, searchBudget);
    result.skippedBytes = at;
  } else {
    result.intactBytes = at;
  }
  while (at < journal.size()) {
    std::size_t next = 0;
    if (std::optional<std::vector<PrefsChange>> changes = ReadRecord(journal, at, next)) {
      for (const PrefsChange& change : *changes) ApplyChange(change, values);
      at = next;
      if (++result.records == 1) result.baseBytes = at;
      if (result.end == JournalEnd::Clean) {
        result.intactBytes = at;
      } else {
        ++result.recordsAfterDamage;
      }
      continue;
    }
    const std::size_t resume = NextIntactRecord(journal, at + 1, searchBudget);
    if (result.end == JournalEnd::Clean) {
      const bool torn = resume == journal.size() && IsTornTail(journal.substr(at));
      result.end = torn ? JournalEnd::TornTail : JournalEnd::Corrupt;
      if (torn) return result;
      result.damageAt = at;
    }
    result.skippedBytes += resume - at;
    at = resume;
  }
  return result;
}

}  // namespace lump::prefs_journal
