// The save record as SaveDataUtilities reads it from the prefs store.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game_flow/save_data.h"
#include "platform/assets/json_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lump::SaveData record(0);
  std::string error;
  if (lump::FromJson(text, record, &error)) lump::ToJson(record);
  return 0;
}
