#pragma once
// Prefs kept in files: FOLDER/prefs.json holds a snapshot and FOLDER/prefs.journal
// the records appended by every Save since (formats in docs/prefs.md). A Save
// is one write() into the page cache, so it survives a kill at once; Flush
// fsyncs the journal, and folds it into a fresh snapshot once it has grown.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs_backend.h"

namespace lump::posix {

class FileJournalBackend final : public PrefsBackend {
 public:
  // Holds an exclusive lock on `folder` while it lives. Throws std::runtime_error naming
  // `folder` when it cannot be created, or when another run holds its lock.
  // Load throws std::runtime_error naming the file when one cannot be read for
  // a reason other than damage (permissions, an I/O error), touching nothing.
  FileJournalBackend(std::string folder, Log& log, std::size_t journalLimitBytes);
  ~FileJournalBackend() override;
  FileJournalBackend(const FileJournalBackend&) = delete;
  FileJournalBackend& operator=(const FileJournalBackend&) = delete;

  PrefsMap Load() override;
  bool Store(std::span<const PrefsChange> changes, const PrefsMap& all) override;
  void Flush(const PrefsMap& all) override;
  void Close(const PrefsMap& all) override;

 private:
  struct Uncopied {
    std::string path;
    std::string bytes;
  };

  bool LoadSnapshot(PrefsMap& values);
  bool ReplayJournal(PrefsMap& values);
  // False for a missing file and for one that is not a regular file, which is moved aside.
  bool ReadOrSetAside(const std::string& path, std::string& bytes, std::string_view outcome);
  void MoveAsideLogged(const std::string& path, std::string_view problem, std::string_view outcome);
  // A damaged file is copied aside (and the copy verified) before a rewrite may replace it.
  void KeepCopy(const std::string& path, std::string bytes, std::string_view problem,
                std::string_view outcome);
  bool CopyWhatIsUncopied();
  bool Compact(const PrefsMap& all);
  void Failed(const std::string& message);
  void Succeeded();

  std::string _folder;
  std::string _snapshotPath;
  std::string _journalPath;
  Log& _log;
  std::size_t _journalLimitBytes;
  int _lockFd = -1;
  int _journalFd = -1;  // -1 while the journal on disk cannot be appended to
  std::size_t _journalBytes = 0;
  std::size_t _baseBytes = 0;  // the journal's length right after its full record
  std::size_t _compactAtBytes = 0;
  bool _unsynced = false;
  bool _failing = false;  // logged once per run of failures, not per Save
  std::string _buffer;    // reused so a Save does not allocate
  // Damaged files whose copy failed: they stay in place, and nothing is rewritten, until copied.
  std::vector<Uncopied> _uncopied;
};

}  // namespace lump::posix
