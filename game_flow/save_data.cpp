#include "game_flow/save_data.h"

#include <string>

#include "game_flow/save_data_utilities.h"
#include "platform/core/log.h"

namespace lump {

void SaveData::Save(PrefsStore& prefs) const {
  SaveDataUtilities::Save(prefs, *this);
}

void SaveData::Log(lump::Log& log) const {
  static constexpr const char* kRule = "------------";
  // Reflection only collects the fields' addresses; they are read, never written, here.
  FieldList fields;
  const_cast<SaveData*>(this)->Reflect(fields);
  log.Info(kRule);
  for (const FieldList::Entry& e : fields.entries)
    log.Info(std::string("[SaveData.") + e.name + "]: " + std::to_string(e.value.As<int32_t>()));
  log.Info(kRule);
}

}  // namespace lump
