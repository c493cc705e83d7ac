#pragma once
// What happened in a run, in order, for whoever studies it afterwards (the
// run report lists it as "events"): a level started, something was bought.
// Game code records only moments a person would notice, a few a minute, so
// the journal stays small over hours of play.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lump {

class RunJournal {
 public:
  struct Field {
    std::string key;
    std::variant<int64_t, std::string> value;
  };
  struct Entry {
    double time = 0;  // game seconds
    std::string event;
    std::vector<Field> fields;
  };

  // Past this many entries the oldest are kept and new ones dropped: a run
  // left on for days cannot grow without bound.
  static constexpr size_t kMaxEntries = 1 << 16;

  void Record(double time, std::string_view event, std::initializer_list<Field> fields = {}) {
    if (_entries.size() >= kMaxEntries) {
      ++_dropped;
      return;
    }
    _entries.push_back(Entry{time, std::string(event), fields});
  }

  const std::vector<Entry>& Entries() const { return _entries; }
  uint64_t Dropped() const { return _dropped; }

 private:
  std::vector<Entry> _entries;
  uint64_t _dropped = 0;
};

}  // namespace lump
