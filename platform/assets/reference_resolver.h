#pragma once
// The one resolver of the references a file may hold: {"asset": path} and
// {"prefab": path} load through the store; {"ref": "Child#Type"} points
// inside the file being built, so only a file with objects can hold one.
// Internal to platform/assets.

#include <functional>
#include <string>

#include "platform/assets/json_fields.h"

namespace lump {

class GameObject;
class ResourceStore;

class ReferenceResolver {
 public:
  // Finds a {"ref"} target inside the file; throws json_fields::FieldError.
  using RefLookup = std::function<Object*(const std::string& ref, const RefInfo& info)>;

  // Without a lookup a {"ref"} is an error: data assets stand alone.
  explicit ReferenceResolver(ResourceStore& store, RefLookup refs = nullptr)
      : _store(store), _refs(std::move(refs)) {}

  // What json_fields reads the file's fields with.
  json_fields::Resolver Fields() const;

  // On `go`: the object itself or its component of `type` (any type the
  // field takes when `type` is empty) that the field can hold.
  static Object* Pick(GameObject& go, const std::string& type, const RefInfo& info,
                      const std::string& what);

 private:
  ResourceStore& _store;
  RefLookup _refs;
};

}  // namespace lump
