/*
 * Keeps the whole prefs map as one JSON text under a single key of a KeyValueStorage. Load answers
 * an unreadable storage or a broken text with an empty map, and Store rewrites the full text on
 * each call. Both report refusals through Failed, whose flag stays set until a Store succeeds.
 */
#include "platform/prefs/web/local_storage_backend.h"

#include "platform/prefs/prefs_json.h"

namespace lump::web {

LocalStorageBackend::LocalStorageBackend(std::unique_ptr<KeyValueStorage> storage, std::string key,
                                         Log& log)
    : _storage(std::move(storage)), _key(std::move(key)), _log(log) {}

PrefsMap LocalStorageBackend::Load() {
  std::string text;
  switch (_storage->Read(_key, text)) {
    case StorageRead::Missing:
      return {};
    case StorageRead::Failed:
      Failed("prefs: cannot read local storage " + _key + ": " + text);
      return {};
    case StorageRead::Ok:
      break;
  }
  if (std::optional<PrefsMap> values = ParsePrefsJson(text)) return std::move(*values);
  SetAside(text);
  return {};
}

void LocalStorageBackend::SetAside(const std::string& value) {
  std::string message = "prefs: local storage " + _key + " is not a JSON object of strings; ";
  std::string aside, ignored;
  // Steps through corrupt-1, corrupt-2 and so on until a name is Missing, so an earlier broken
  // value is not overwritten. A failed read ends the search with an empty name, which skips the
  // write below.
  for (int n = 1;; ++n) {
    aside = _key + ".corrupt-" + std::to_string(n);
    const StorageRead found = _storage->Read(aside, ignored);
    if (found == StorageRead::Missing) break;
    if (found == StorageRead::Failed) {
      aside.clear();
      break;
    }
  }
  std::string reason;
  if (!aside.empty() && _storage->Write(aside, value, reason)) {
    message += "moved it to " + aside;
  } else {
    // With no write tried, `reason` is empty and the failed probe left its text in `ignored`.
    message += "could not move it aside (" + (reason.empty() ? ignored : reason) + ")";
  }
  _log.Warning(message + "; starting empty");
}

bool LocalStorageBackend::Store(std::span<const PrefsChange>, const PrefsMap& all) {
  std::string reason;
  if (!_storage->Write(_key, PrefsJsonText(all), reason)) {
    Failed("prefs: cannot write local storage " + _key + ": " + reason);
    return false;
  }
  if (_failing) _log.Info("prefs: writing local storage " + _key + " works again");
  _failing = false;
  return true;
}

void LocalStorageBackend::Failed(const std::string& message) {
  if (!_failing) _log.Error(message);
  _failing = true;
}

}  // namespace lump::web
