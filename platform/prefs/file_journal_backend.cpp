#include "platform/prefs/file_journal_backend.h"

#include <unistd.h>

#include <cerrno>

#include <stdexcept>

#include "platform/prefs/journal_format.h"
#include "platform/prefs/posix_files.h"
#include "platform/prefs/prefs_json.h"

namespace lump::posix {

FileJournalBackend::FileJournalBackend(std::string folder, Log& log, std::size_t journalLimitBytes)
    : _folder(std::move(folder)),
      _snapshotPath(_folder + "/prefs.json"),
      _journalPath(_folder + "/prefs.journal"),
      _log(log),
      _journalLimitBytes(journalLimitBytes) {
  if (!MakeFolders(_folder))
    throw std::runtime_error(Describe("prefs: cannot create folder", _folder));
  // One run per folder: two would each save their own copy, and the last to exit would win.
  _lockFd = LockFolder(_folder);
  if (_lockFd < 0 && errno == EWOULDBLOCK)
    throw std::runtime_error("prefs: the progress in " + _folder +
                             " is in use by another run of the game; left it as it is");
  if (_lockFd < 0) throw std::runtime_error(Describe("prefs: cannot lock folder", _folder));
}

FileJournalBackend::~FileJournalBackend() {
  if (_journalFd >= 0) ::close(_journalFd);
  ::close(_lockFd);
}

PrefsMap FileJournalBackend::Load() {
  PrefsMap values;
  // Both steps run: the journal is self-contained, so it restores what a bad snapshot lost.
  const bool snapshotTrusted = LoadSnapshot(values);
  const bool journalTrusted = ReplayJournal(values);
  // Anything missing, cut short or set aside: start again from a clean pair of files.
  if (!snapshotTrusted || !journalTrusted) Compact(values);
  return values;
}

bool FileJournalBackend::LoadSnapshot(PrefsMap& values) {
  std::string text;
  if (!ReadOrSetAside(_snapshotPath, text, "starting from the journal")) return false;
  if (std::optional<PrefsMap> parsed = ParsePrefsJson(text)) {
    values = std::move(*parsed);
    return true;
  }
  KeepCopy(_snapshotPath, std::move(text), _snapshotPath + " is not a JSON object of strings",
           "starting from the journal");
  return false;
}

bool FileJournalBackend::ReplayJournal(PrefsMap& values) {
  std::string bytes;
  if (!ReadOrSetAside(_journalPath, bytes, "starting from prefs.json")) return false;
  if (bytes.empty()) {
    // A power loss right after the file was made can leave it empty; nothing was in it.
    _log.Info("prefs: " + _journalPath + " is empty; starting from prefs.json");
    return false;
  }
  const prefs_journal::ReplayResult replay = prefs_journal::Replay(bytes, values);
  switch (replay.end) {
    case prefs_journal::JournalEnd::Clean: {
      const OpenedFile journal = OpenForAppend(_journalPath);
      if (journal.fd < 0)
        _log.Warning("prefs: cannot append to " + _journalPath + ": " + journal.problem +
                     "; writing it anew");
      _journalFd = journal.fd;
      _journalBytes = bytes.size();
      _baseBytes = replay.baseBytes;
      _compactAtBytes = _baseBytes + _journalLimitBytes;
      return _journalFd >= 0;
    }
    case prefs_journal::JournalEnd::TornTail:
      // A kill or power loss in the middle of a Save leaves this; that Save had not returned.
      _log.Info("prefs: dropped " + std::to_string(bytes.size() - replay.intactBytes) +
                " bytes of an unfinished record at the end of " + _journalPath);
      return false;
    case prefs_journal::JournalEnd::Corrupt:
      KeepCopy(_journalPath, std::move(bytes),
               _journalPath + " is damaged at byte " + std::to_string(replay.damageAt) +
                   " (skipped " + std::to_string(replay.skippedBytes) + " bytes)",
               "kept its " + std::to_string(replay.records) + " intact records (" +
                   std::to_string(replay.recordsAfterDamage) + " of them after the damage)");
      return false;
  }
  return false;
}

bool FileJournalBackend::ReadOrSetAside(const std::string& path, std::string& bytes,
                                        std::string_view outcome) {
  switch (ReadWholeFile(path, bytes)) {
    case ReadStatus::Ok:
      return true;
    case ReadStatus::Missing:
      return false;
    case ReadStatus::NotRegular:
      MoveAsideLogged(path, path + " is not a regular file", outcome);
      return false;
    case ReadStatus::TooLarge:
      MoveAsideLogged(path, path + " is larger than any prefs file", outcome);
      return false;
    case ReadStatus::Failed:
      // Not damage: the file may read fine next time, so nothing may replace it now.
      throw std::runtime_error(Describe("prefs: cannot read", path) +
                               "; left the saved progress as it is");
  }
  return false;
}

void FileJournalBackend::MoveAsideLogged(const std::string& path, std::string_view problem,
                                         std::string_view outcome) {
  std::string message = "prefs: ";
  message += problem;
  if (std::optional<std::string> aside = MoveAside(path)) {
    message += "; moved it to " + *aside;
  } else {
    message += "; " + Describe("could not move aside", path);
  }
  message += "; ";
  message += outcome;
  _log.Warning(message);
}

void FileJournalBackend::KeepCopy(const std::string& path, std::string bytes,
                                  std::string_view problem, std::string_view outcome) {
  std::string message = "prefs: ";
  message += problem;
  message += "; ";
  message += outcome;
  if (std::optional<std::string> aside = CopyAside(path, bytes)) {
    message += "; copied it to " + *aside;
  } else {
    message += "; " + Describe("could not copy", path) +
               ", so it stays as it is and nothing is written to " + _folder +
               " until a copy can be made";
    _uncopied.push_back({path, std::move(bytes)});
  }
  _log.Warning(message);
}

bool FileJournalBackend::CopyWhatIsUncopied() {
  while (!_uncopied.empty()) {
    const Uncopied& file = _uncopied.back();
    std::optional<std::string> aside = CopyAside(file.path, file.bytes);
    if (!aside) {
      Failed(Describe("prefs: cannot copy the damaged", file.path));
      return false;
    }
    _log.Info("prefs: copied the damaged " + file.path + " to " + *aside);
    _uncopied.pop_back();
  }
  return true;
}

bool FileJournalBackend::Store(std::span<const PrefsChange> changes, const PrefsMap& all) {
  // The last append or compaction failed: write everything afresh.
  if (_journalFd < 0) return Compact(all);
  if (changes.empty()) return true;
  _buffer.clear();
  prefs_journal::AppendRecord(changes, _buffer);
  if (!WriteAll(_journalFd, _buffer)) {
    Failed(Describe("prefs: cannot append to", _journalPath));
    // The journal may now end in part of a record; only a rewrite makes it trustworthy again.
    ::close(_journalFd);
    _journalFd = -1;
    return Compact(all);
  }
  _journalBytes += _buffer.size();
  _unsynced = true;
  return true;
}

void FileJournalBackend::Flush(const PrefsMap& all) {
  if (_journalFd < 0 || _journalBytes >= _compactAtBytes) {
    if (Compact(all)) return;
    if (_journalFd < 0) return;
    // Keep appending to the old journal and try again once it has grown further.
    _compactAtBytes = _journalBytes + _journalLimitBytes;
  }
  if (!_unsynced) return;
  if (::fdatasync(_journalFd) != 0) {
    Failed(Describe("prefs: cannot sync", _journalPath));
    return;
  }
  _unsynced = false;
}

void FileJournalBackend::Close(const PrefsMap& all) {
  // Leave prefs.json holding everything, so the file alone tells the whole story.
  if ((_journalFd < 0 || _journalBytes > _baseBytes) && Compact(all)) return;
  Flush(all);
}

bool FileJournalBackend::Compact(const PrefsMap& all) {
  // Every crash point is safe: a journal always starts with a full record, so
  // old snapshot + new journal reads as the new state, and new snapshot + old
  // journal replays changes the new snapshot already holds (they are
  // last-writer-wins, so applying them again changes nothing).
  if (!CopyWhatIsUncopied()) return false;
  const std::string snapshotTemp = _snapshotPath + ".tmp";
  const std::string journalTemp = _journalPath + ".tmp";
  const OpenedFile snapshot = WriteSyncedFile(snapshotTemp, PrefsJsonText(all));
  if (snapshot.fd < 0) {
    Failed("prefs: cannot write " + snapshotTemp + ": " + snapshot.problem);
    return false;
  }
  ::close(snapshot.fd);
  _buffer.assign(prefs_journal::kMagic);
  prefs_journal::AppendFullRecord(all, _buffer);
  const OpenedFile journal = WriteSyncedFile(journalTemp, _buffer);
  if (journal.fd < 0) {
    Failed("prefs: cannot write " + journalTemp + ": " + journal.problem);
    return false;
  }
  const int journalFd = journal.fd;
  if (::rename(snapshotTemp.c_str(), _snapshotPath.c_str()) != 0 ||
      ::rename(journalTemp.c_str(), _journalPath.c_str()) != 0) {
    Failed(Describe("prefs: cannot replace", _journalPath));
    ::close(journalFd);
    return false;
  }
  if (_journalFd >= 0) ::close(_journalFd);
  _journalFd = journalFd;
  _journalBytes = _baseBytes = _buffer.size();
  _compactAtBytes = _journalBytes + _journalLimitBytes;
  _unsynced = false;
  if (!SyncFolder(_folder)) {
    Failed(Describe("prefs: cannot sync folder", _folder));
    return false;
  }
  Succeeded();
  return true;
}

void FileJournalBackend::Failed(const std::string& message) {
  if (!_failing) _log.Error(message);
  _failing = true;
}

void FileJournalBackend::Succeeded() {
  if (_failing) _log.Info("prefs: writing to " + _folder + " works again");
  _failing = false;
}

}  // namespace lump::posix
