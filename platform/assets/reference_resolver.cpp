/*
 * Supplies json_fields with the callbacks that turn a reference in a file into an object or asset.
 * Prefab and asset references load through the store, and a prefab's root is then matched against
 * what the field accepts. The callbacks hold the store by reference, so it must outlive them.
 */
#include "platform/assets/reference_resolver.h"

#include "platform/assets/resource_store.h"

namespace lump {

namespace {

// A failure to load what a reference names is a problem with that field.
template <class Load>
decltype(auto) AsFieldError(Load&& load) {
  try {
    return load();
  } catch (const AssetError& e) {
    throw json_fields::FieldError("", e.what());
  }
}

}  // namespace

json_fields::Resolver ReferenceResolver::Fields() const {
  json_fields::Resolver r;
  if (_refs) {
    r.ref = _refs;
  } else {
    r.ref = [](const std::string&, const RefInfo&) -> Object* {
      throw json_fields::FieldError(
          "", "data assets cannot hold {\"ref\"} references; use {\"prefab\"}");
    };
  }
  r.prefab = [&store = _store](const std::string& path, const RefInfo& info) {
    GameObject& root = AsFieldError([&]() -> GameObject& { return store.LoadTemplate(path); });
    return Pick(root, "", info, "prefab \"" + path + "\"");
  };
  r.asset = [&store = _store](const std::string& path) {
    return AsFieldError([&] { return store.LoadAsset(path); });
  };
  return r;
}

Object* ReferenceResolver::Pick(GameObject& go, const std::string& type, const RefInfo& info,
                                const std::string& what) {
  // The object itself is tried before its components, but only when no type was named: a named
  // type such as "Transform" can match components alone.
  if (type.empty() && info.accepts(&go)) return &go;
  for (int i = 0; i < go.ComponentCount(); ++i) {
    Component& c = go.ComponentAt(i);
    if ((type.empty() || type == c.GetTypeName()) && info.accepts(&c)) return &c;
  }
  std::string want = type.empty() ? std::string(info.typeName) : type;
  throw json_fields::FieldError("", what + ": no " + want + " there that this field can hold");
}

}  // namespace lump
