/*
 * Replays one change onto the in-memory map: a Set replaces any earlier value, and a Delete of an
 * absent key does nothing.
 */
#include "platform/prefs/prefs_backend.h"

namespace lump {

void ApplyChange(const PrefsChange& change, PrefsMap& values) {
  switch (change.kind) {
    case PrefsChange::Kind::DeleteAll:
      values.clear();
      break;
    case PrefsChange::Kind::Set:
      values.insert_or_assign(change.key, change.value);
      break;
    case PrefsChange::Kind::Delete:
      if (auto found = values.find(change.key); found != values.end()) values.erase(found);
      break;
  }
}

}  // namespace lump
