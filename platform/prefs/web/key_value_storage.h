#pragma once
// A string store by key that lives outside the program, like the browser's
// local storage. The local-storage prefs backend keeps its values in one.

#include <string>

namespace lump::web {

enum class StorageRead { Ok, Missing, Failed };

class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  // Ok with the value in `out`; Missing when nothing is stored under `key`;
  // Failed with the storage's reason in `out` when it cannot be read at all.
  virtual StorageRead Read(const std::string& key, std::string& out) = 0;
  // Replaces the value under `key` whole. False with the storage's reason in
  // `reason` when it refuses (storage full or switched off).
  virtual bool Write(const std::string& key, const std::string& value, std::string& reason) = 0;
};

}  // namespace lump::web
