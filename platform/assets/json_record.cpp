/*
 * Turns a list of reflected fields into one JSON object and back, leaving each value to
 * json_fields. Reading scans the raw text for excessive depth and oversized numbers, then parses
 * it, then sets the fields, and stops at the first step that fails.
 */
#include "platform/assets/json_record.h"

#include "platform/assets/json_fields.h"
#include "platform/core/json_depth.h"

namespace lump {

using json_fields::Json;

std::string ToJson(const FieldList& fields) {
  Json out = Json::object();
  for (auto& e : fields.entries) out[e.name] = json_fields::Write(e.value);
  return out.dump();
}

bool FromJson(std::string_view text, const FieldList& fields, std::string* error) {
  if (const std::size_t at = FindTooDeepJson(text); at != std::string_view::npos) {
    if (error)
      *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " +
               std::to_string(at);
    return false;
  }
  if (const std::size_t at = FindOverflowingJsonNumber(text); at != std::string_view::npos) {
    if (error) *error = "a number too large for a double at byte " + std::to_string(at);
    return false;
  }
  // The last argument turns exceptions off, so bad text gives a discarded value.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    if (error) *error = json.is_discarded() ? "not valid JSON" : "not a JSON object";
    return false;
  }
  // With its callbacks empty, a non-null reference or asset field fails.
  json_fields::Resolver noReferences;  // records hold plain values only
  try {
    json_fields::ReadFields(json, fields, noReferences, true);
  } catch (const json_fields::FieldError& e) {
    // substr drops the leading dot that ReadFields adds: ".LevelIndex" becomes "LevelIndex".
    if (error) *error = "member '" + e.where.substr(1) + "': " + e.what();
    return false;
  }
  return true;
}

}  // namespace lump
