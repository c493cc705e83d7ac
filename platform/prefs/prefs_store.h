#pragma once
// The preferences store: string values by key, kept in the data folder.
// SetString and DeleteKey change memory only; Save makes the changes survive a
// killed process at once (cheap enough to call many times per fixed step);
// Flush, once per frame, makes them survive a power loss too.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/subsystem.h"
#include "platform/prefs/prefs_backend.h"

namespace lump {

struct PrefsOptions {
  // The journal beside prefs.json is folded into prefs.json once it grows past this.
  std::size_t journalLimitBytes = 256 * 1024;
};

class PrefsStore final : public Subsystem {
 public:
  static constexpr ServiceSlot kServiceSlot = ServiceSlot::Prefs;

  // Opens the store kept in `folder` (created if missing). A broken file is moved
  // aside with a warning and the store starts from what can still be trusted.
  // Throws std::runtime_error naming the folder when it cannot be created, and
  // naming the file when one cannot be read for a passing reason (permissions,
  // an I/O error): then nothing is changed on disk.
  // `log` must outlive the store.
  PrefsStore(std::string folder, Log& log, PrefsOptions options = {});
  // The same over other storage (a browser's local storage); `folder` only names it.
  PrefsStore(std::string folder, std::unique_ptr<PrefsBackend> backend);
  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Once Save returns true, a kill of the process at any later moment loses
  // nothing. False when the storage refused the write (a full disk, a
  // read-only folder; logged): the changes stay in memory and go out with the
  // next write that succeeds.
  bool Save();
  // Called once at the end of every frame: afterwards a power loss loses
  // nothing that was saved. Also folds a grown journal into prefs.json.
  void Flush();
  const std::string& Folder() const { return _folder; }

  void OnEndOfFrame() override { Flush(); }

 private:
  void Record(PrefsChange change);

  std::string _folder;
  std::unique_ptr<PrefsBackend> _backend;
  PrefsMap _values;
  std::vector<PrefsChange> _unsaved;  // since the last Save, oldest first
  bool _stored = true;                // whether the last Save reached the storage
};

}  // namespace lump
