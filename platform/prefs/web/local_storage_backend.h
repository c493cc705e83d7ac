#pragma once
// Prefs kept in a browser's local storage: the whole map as one prefs.json
// text (docs/prefs.md) under one storage key. Replacing one value is atomic,
// so a Save can never tear, and local storage is written synchronously, so
// a Save is in the storage once it returns and a page reload finds it.

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_backend.h"
#include "platform/prefs/web/key_value_storage.h"

namespace lump::web {

class LocalStorageBackend final : public PrefsBackend {
 public:
  // `log` must outlive the backend.
  LocalStorageBackend(std::unique_ptr<KeyValueStorage> storage, std::string key, Log& log);

  // A value that is not a prefs text is moved aside to the first free
  // "KEY.corrupt-N" with a warning; the store then starts empty.
  PrefsMap Load() override;
  bool Store(std::span<const PrefsChange> changes, const PrefsMap& all) override;
  // The browser writes its storage to disk by itself: nothing to do here.
  void Flush(const PrefsMap&) override {}

 private:
  void SetAside(const std::string& value);
  void Failed(const std::string& message);

  std::unique_ptr<KeyValueStorage> _storage;
  std::string _key;
  Log& _log;
  bool _failing = false;  // logged once per run of failures, not per Save
};

}  // namespace lump::web
