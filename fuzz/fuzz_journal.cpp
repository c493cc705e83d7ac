// The prefs files as the store reads them at start: the journal's records
// and the prefs.json snapshot.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/prefs/journal_format.h"
#include "platform/prefs/prefs_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lump::PrefsMap values;
  const lump::prefs_journal::ReplayResult result = lump::prefs_journal::Replay(bytes, values);
  if (result.intactBytes > size || result.skippedBytes > size) __builtin_trap();
  lump::ParsePrefsJson(bytes);
  return 0;
}
