#pragma once
// Reading and writing reflected fields as JSON. Internal to platform/assets:
// nlohmann-json stays out of the headers game code sees.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/assets/asset.h"
#include "platform/core/field.h"

namespace lump::json_fields {

using Json = nlohmann::ordered_json;

// A problem with one value. `where` grows as the error travels out of
// nested arrays and records ("[2]._name").
class FieldError : public std::runtime_error {
 public:
  FieldError(std::string where, const std::string& what)
      : std::runtime_error(what), where(std::move(where)) {}
  std::string where;
};

// How references inside a file are resolved; each throws FieldError when
// the target cannot be found.
struct Resolver {
  std::function<Object*(const std::string& path, const RefInfo& info)> ref;     // {"ref": ...}
  std::function<Object*(const std::string& path, const RefInfo& info)> prefab;  // {"prefab": ...}
  std::function<std::shared_ptr<Asset>(const std::string& path)> asset;         // {"asset": ...}
};

void Read(const Json& json, const FieldValue& field, const Resolver& resolver);
// Sets each member of `object` on the field of the same name; a member
// with no such field is an error.
void ReadFields(const Json& object, const FieldList& fields, const Resolver& resolver,
                bool allowUnknown);
Json Write(const FieldValue& field);
const char* KindName(const Json& json);

}  // namespace lump::json_fields
