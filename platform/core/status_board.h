#pragma once
// A few named lines that describe the running game to whoever watches it
// from outside: the browser page, the headless run report. Game code sets
// them only when something changed ("input" -> "pressed 1 moved 4 released 1"),
// so a quiet frame costs nothing.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace lump {

class StatusBoard {
 public:
  struct Entry {
    std::string value;
    uint64_t version = 0;  // the board's version when the value last changed
  };

  void Set(std::string_view key, std::string_view value) {
    auto it = _entries.find(key);
    if (it == _entries.end()) it = _entries.emplace(std::string(key), Entry{}).first;
    if (it->second.version != 0 && it->second.value == value) return;
    it->second.value.assign(value);
    it->second.version = ++_version;
  }

  // Grows by one with every change; entries newer than a reader's last look
  // have a greater version.
  uint64_t Version() const { return _version; }
  const std::map<std::string, Entry, std::less<>>& Entries() const { return _entries; }

 private:
  std::map<std::string, Entry, std::less<>> _entries;
  uint64_t _version = 0;
};

}  // namespace lump
