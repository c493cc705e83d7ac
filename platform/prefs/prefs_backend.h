#pragma once
// The seam between the preferences store and where its values live. The
// desktop keeps them in files (FileJournalBackend); a web build can keep them
// in the browser's local storage behind the same interface.

#include <functional>
#include <map>
#include <span>
#include <string>

namespace lump {

using PrefsMap = std::map<std::string, std::string, std::less<>>;

// One change to the store. Changes are last-writer-wins, so applying the same
// run of changes twice gives the same result as applying it once; the file
// backend's crash safety leans on that.
struct PrefsChange {
  enum class Kind : unsigned char { DeleteAll = 1, Set = 2, Delete = 3 };
  Kind kind = Kind::Set;
  std::string key;
  std::string value;  // only for Set
};

void ApplyChange(const PrefsChange& change, PrefsMap& values);

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // Reads what was stored. Broken storage is recovered from (and logged), never thrown.
  virtual PrefsMap Load() = 0;
  // Stores `changes` so that a kill of the process right after loses nothing;
  // false when they could not be stored (already logged).
  // `all` is the whole map after them, for backends that store it whole.
  virtual bool Store(std::span<const PrefsChange> changes, const PrefsMap& all) = 0;
  // End of frame: makes everything stored so far survive a power loss.
  virtual void Flush(const PrefsMap& all) = 0;
  // A clean exit: stores `all` in the backend's plainest form (for files, the
  // journal folded into prefs.json). Never throws.
  virtual void Close(const PrefsMap& all) { Flush(all); }
};

}  // namespace lump
