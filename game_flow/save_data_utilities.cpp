/*
 * Turns the save record into JSON under one prefs key and back. Loading parses into a separate
 * record, checks that its values can be played, and only then hands it to the caller. Text that
 * fails either test is copied to a numbered key and reported, and the caller goes on as if nothing
 * were stored.
 */
#include "game_flow/save_data_utilities.h"

#include <string>
#include <utility>

#include "platform/assets/json_record.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace lump::SaveDataUtilities {

namespace {

// Bad text is kept, never overwritten: each one gets the first free numbered key.
// Says what became of it: saved, or (storage refusing writes) in memory only.
std::string KeepCorruptText(PrefsStore& prefs, const std::string& text) {
  std::string key;
  // The empty key forces the first pass, which tries number 1. With 1 and 2 taken, the loop ends
  // at 3.
  for (int n = 1; key.empty() || prefs.HasKey(key); ++n)
    key = std::string(kSaveDataKey) + ".corrupt-" + std::to_string(n);
  // Set before the save is tried, so the text can be read under its new key in this run even if
  // the write fails.
  prefs.SetString(key, text);
  if (prefs.Save()) return "kept its text under the prefs key \"" + key + "\" in " + prefs.Folder();
  return "its text is under the prefs key \"" + key + "\" but " + prefs.Folder() +
         " cannot be written now (the stored text stays as it is there)";
}

// Why a well-formed record cannot be played (the game never stores such values), or "".
std::string UnplayableMember(const SaveData& data) {
  const auto member = [](const char* name, int32_t value, const char* problem) {
    return std::string("member '") + name + "': " + std::to_string(value) + " " + problem;
  };
  // Only the first problem found is reported. Balance and index may be 0, while upgrades start at
  // 1.
  if (data.LevelIndex < 0) return member("LevelIndex", data.LevelIndex, "is negative");
  if (data.MoneyBalance < 0) return member("MoneyBalance", data.MoneyBalance, "is negative");
  const std::pair<const char*, int32_t> upgrades[] = {
      {"SizeUpLumpCurrentLevel", data.SizeUpLumpCurrentLevel},
      {"GainAbsorptionRateCurrentLevel", data.GainAbsorptionRateCurrentLevel},
      {"IncreaseIncomeCurrentLevel", data.IncreaseIncomeCurrentLevel}};
  for (const auto& [name, level] : upgrades)
    if (level < 1) return member(name, level, "is below level 1");
  return "";
}

}  // namespace

bool TryLoad(PrefsStore& prefs, Log& log, SaveData& data) {
  if (!prefs.HasKey(kSaveDataKey)) return false;
  const std::string text = prefs.GetString(kSaveDataKey);
  // Starts with a new record's values, which members absent from the text keep.
  SaveData loaded(0);
  std::string error;
  // From here an empty error means success, whichever of the two checks ran.
  if (FromJson(text, loaded, &error)) error = UnplayableMember(loaded);
  if (error.empty()) {
    data = loaded;
    return true;
  }
  const std::string kept = KeepCorruptText(prefs, text);
  log.Warning(std::string("[SaveDataUtilities.TryLoad] the stored \"") + kSaveDataKey +
              "\" is not a save record (" + error + "); " + kept + "; starting a new record");
  return false;
}

void Save(PrefsStore& prefs, const SaveData& content) {
  // Reflect is not const, so a copy is handed to the JSON writer.
  SaveData copy = content;
  prefs.SetString(kSaveDataKey, ToJson(copy));
  prefs.Save();
}

void Delete(PrefsStore& prefs) {
  prefs.DeleteKey(kSaveDataKey);
}

}  // namespace lump::SaveDataUtilities
