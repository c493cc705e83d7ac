#pragma once
// Reads, writes and deletes the stored save record.

#include "game_flow/save_data.h"

namespace lump {

class Log;
class PrefsStore;

namespace SaveDataUtilities {

inline constexpr const char* kSaveDataKey = "SAVE_DATA_KEY";

// False when no record is stored. Stored text that is not a valid record (bad
// JSON, a member of the wrong type, a value the game never stores: a negative
// balance or level index, an upgrade below level 1) counts as none: it is kept
// under a key of its own, and a warning says where. Members the text lacks take the values of
// a new record.
bool TryLoad(PrefsStore& prefs, Log& log, SaveData& data);
// Stores the record and has the prefs store make it survive a killed process.
void Save(PrefsStore& prefs, const SaveData& content);
// Removes the stored record (without forcing a write).
void Delete(PrefsStore& prefs);

}  // namespace SaveDataUtilities
}  // namespace lump
