#pragma once
// prefs.json: one JSON object whose values are all strings.

#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_backend.h"

namespace lump {

// Empty when `text` is not a prefs file (not JSON, not an object, a value that is not a string).
std::optional<PrefsMap> ParsePrefsJson(std::string_view text);

// Keys in sorted order, one per line. Bytes that are not UTF-8 become U+FFFD
// here; the journal keeps them exactly.
std::string PrefsJsonText(const PrefsMap& values);

}  // namespace lump
