#pragma once
// The JSON record serializer: a reflected plain record becomes one compact
// JSON object with its fields in declaration order, and back.
//
//   struct SaveData { int32_t LevelIndex = 0; ...; void Reflect(FieldVisitor& v) { v("LevelIndex",
//   LevelIndex); ... } }; std::string text = ToJson(save);          // {"LevelIndex":0,...} bool ok
//   = FromJson(text, save, &error);

#include <string>
#include <string_view>

#include "platform/core/field.h"

namespace lump {

std::string ToJson(const FieldList& fields);
// Reads members by field name. Members the text lacks keep their current
// values; members the record does not know are ignored. False (with a
// reason) on bad JSON or a member of the wrong type; the record may then be
// partly written, so read into a scratch copy.
bool FromJson(std::string_view text, const FieldList& fields, std::string* error = nullptr);

template <class Record>
requires requires(Record& r, FieldVisitor& v) {
  r.Reflect(v);
}
std::string ToJson(Record& record) {
  FieldList fields;
  record.Reflect(fields);
  return ToJson(fields);
}

template <class Record>
requires requires(Record& r, FieldVisitor& v) {
  r.Reflect(v);
}
bool FromJson(std::string_view text, Record& record, std::string* error = nullptr) {
  FieldList fields;
  record.Reflect(fields);
  return FromJson(text, fields, error);
}

}  // namespace lump
