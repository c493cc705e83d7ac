/*
 * Converts between the values map and the text of prefs.json, strict when reading (one bad value
 * refuses the whole text) and lenient when writing.
 */
#include "platform/prefs/prefs_json.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_depth.h"

namespace lump {

std::optional<PrefsMap> ParsePrefsJson(std::string_view text) {
  // An object of strings nests one level; deep nesting would overflow the parser's stack.
  if (FindTooDeepJson(text, 1) != std::string_view::npos) return std::nullopt;
  // The false turns exceptions off, so a syntax error comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  PrefsMap values;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) return std::nullopt;
    values.emplace(key, value.get<std::string>());
  }
  return values;
}

std::string PrefsJsonText(const PrefsMap& values) {
  // ordered_json keeps insertion order, which here is the map's sorted order.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  return doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace lump
