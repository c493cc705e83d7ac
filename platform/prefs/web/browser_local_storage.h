#pragma once
// The browser's window.localStorage as a KeyValueStorage, and the prefs store
// the web build keeps in it. Web build only.

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/web/key_value_storage.h"

namespace lump::web {

// The local-storage key that holds the game's prefs.
inline constexpr const char* kPrefsStorageKey = "lump.prefs";

class BrowserLocalStorage final : public KeyValueStorage {
 public:
  StorageRead Read(const std::string& key, std::string& out) override;
  bool Write(const std::string& key, const std::string& value, std::string& reason) override;
};

// The prefs store over kPrefsStorageKey; `log` must outlive it.
std::unique_ptr<PrefsStore> OpenBrowserPrefs(Log& log);

}  // namespace lump::web
