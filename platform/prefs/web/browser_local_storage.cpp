#include "platform/prefs/web/browser_local_storage.h"

#include <emscripten/emscripten.h>

#include "platform/prefs/web/local_storage_backend.h"

namespace lump::web {
namespace {

// Every call leaves its text (the value read, or the browser's reason for a
// failure) in Module.lumpStorageText and returns its length in UTF-8 bytes,
// so C++ can size the string before TakeStorageText copies it over: no
// allocation crosses the boundary. localStorage throws when the user has
// switched storage off; a full storage throws on setItem.
// clang-format off
EM_JS(int, ReadLocalStorage, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return -1;
    Module.lumpStorageText = value;
    return lengthBytesUTF8(value);
  } catch (error) {
    Module.lumpStorageText = String(error);
    return -2 - lengthBytesUTF8(Module.lumpStorageText);
  }
});

EM_JS(int, WriteLocalStorage, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (error) {
    Module.lumpStorageText = String(error);
    return 1 + lengthBytesUTF8(Module.lumpStorageText);
  }
});

EM_JS(void, TakeStorageText, (char* out, int bytes), {
  stringToUTF8(Module.lumpStorageText, out, bytes + 1);
  Module.lumpStorageText = "";
});
// clang-format on

std::string TakeText(int bytes) {
  std::string text(static_cast<std::size_t>(bytes), '\0');
  TakeStorageText(text.data(), bytes);  // writes the terminating NUL into text's own
  return text;
}

}  // namespace

StorageRead BrowserLocalStorage::Read(const std::string& key, std::string& out) {
  const int result = ReadLocalStorage(key.c_str());
  if (result == -1) return StorageRead::Missing;
  if (result < -1) {
    out = TakeText(-2 - result);
    return StorageRead::Failed;
  }
  out = TakeText(result);
  return StorageRead::Ok;
}

bool BrowserLocalStorage::Write(const std::string& key, const std::string& value,
                                std::string& reason) {
  const int result = WriteLocalStorage(key.c_str(), value.c_str());
  if (result == 0) return true;
  reason = TakeText(result - 1);
  return false;
}

std::unique_ptr<PrefsStore> OpenBrowserPrefs(Log& log) {
  return std::make_unique<PrefsStore>(
      std::string("localStorage:") + kPrefsStorageKey,
      std::make_unique<LocalStorageBackend>(std::make_unique<BrowserLocalStorage>(),
                                            kPrefsStorageKey, log));
}

}  // namespace lump::web
