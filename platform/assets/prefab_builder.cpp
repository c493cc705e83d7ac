/*
 * Builds the game objects of a prefab or scene file from parsed JSON. BuildObject walks the tree,
 * creating objects and setting their own values such as name and position, while AddComponents
 * creates components and queues their JSON in _pending. Once the whole tree exists, SetFields
 * works through that queue, fills in the reflected fields and resolves references against _roots.
 * Any exception on the way destroys the roots made so far and is passed on. A builder serves one
 * file and one build, since its lists are not reset after success.
 */
#include "platform/assets/prefab_builder.h"

#include <algorithm>
#include <iterator>

#include "platform/assets/reference_resolver.h"
#include "platform/assets/resource_store.h"
#include "platform/core/behaviour.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"

namespace lump {

using json_fields::Json;

// Builds the template (or scene) objects of one file in two passes: first
// every object and component, so that references can point anywhere in the
// file; then every component's fields.
class PrefabBuilder {
 public:
  PrefabBuilder(ResourceStore& store, std::string file) : _store(store), _file(std::move(file)) {}

  // A prefab file: one root object.
  GameObject& BuildTemplate(const Json& json) {
    BuildAllOrNothing([&] { BuildObject(json, nullptr, ""); });
    return *_roots.front();
  }

  // A scene file: {"objects": [...]}; references name the root first.
  std::vector<GameObject*> BuildScene(const Json& json) {
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
      throw AssetError(_file + ": a scene needs an \"objects\" array");
    // A misspelt top-level key stops the load, in the same way as unknown keys on objects do.
    for (auto it = json.begin(); it != json.end(); ++it)
      if (it.key() != "objects")
        throw AssetError(_file + ": unknown scene key '" + Printable(it.key()) + "'");
    // Must be set before the build starts, because SetFields resolves references inside it and
    // ResolveRef picks its path rules by this flag.
    _sceneRefs = true;
    BuildAllOrNothing([&] {
      for (const Json& o : json["objects"]) BuildObject(o, nullptr, "");
    });
    return _roots;
  }

 private:
  // Runs `build`, then sets every field; a failed load leaves nothing half-built behind.
  template <class Build>
  void BuildAllOrNothing(Build&& build) {
    try {
      build();
      SetFields();
    } catch (...) {
      // The catch-all covers exceptions of any type, not only AssetError. The list is cleared so
      // that no pointers to destroyed objects remain.
      for (GameObject* r : _roots) _store._world.DestroyImmediate(*r);
      _roots.clear();
      throw;
    }
  }

  // Work left for the second pass. The JSON pointer refers into the caller's document, which must
  // stay alive and unchanged until SetFields has run.
  struct PendingFields {
    Component* component;
    const Json* json;
    std::string objectPath;
  };

  [[noreturn]] void Fail(const std::string& objectPath, const std::string& what) const {
    throw AssetError(_file + ": " + (objectPath.empty() ? "(root)" : objectPath) + ": " + what);
  }

  // Reads one of the object's own values. A missing key leaves `out` untouched, so callers load it
  // with the current value first. The empty resolver is enough because these are plain values.
  template <class T>
  void ReadObjectValue(const Json& json, const char* key, T& out, const std::string& path) {
    if (!json.contains(key)) return;
    try {
      json_fields::Read(json[key], MakeFieldValue(out), {});
    } catch (const json_fields::FieldError& e) {
      Fail(path, std::string("field '") + key + e.where + "': " + e.what());
    }
  }

  GameObject& BuildObject(const Json& json, Transform* parent, const std::string& parentPath) {
    if (!json.is_object())
      Fail(parentPath, std::string("expected an object, got ") + json_fields::KindName(json));
    std::string name = json.value("name", std::string());
    // This path is for messages and includes the root's name, as in "Player/Arm". References
    // inside a prefab file start below the root instead and would write "Arm".
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto it = json.begin(); it != json.end(); ++it) {
      static const char* kKeys[] = {"name",  "tag",        "active",   "position", "rotation",
                                    "scale", "components", "children", "prefab"};
      if (std::none_of(std::begin(kKeys), std::end(kKeys),
                       [&](const char* k) { return it.key() == k; }))
        Fail(path, "unknown key '" + Printable(it.key()) + "'");
    }

    World& world = _store._world;
    GameObject* go;
    if (json.contains("prefab")) {
      if (!json["prefab"].is_string()) Fail(path, "field 'prefab': expected a path string");
      // An unnamed nested prefab takes its name from the prefab, known only once it has loaded.
      GameObject& base =
          LoadNested(json["prefab"].get<std::string>(), name.empty() ? parentPath : path);
      // The nested prefab's template is cloned and not used directly, so the overrides that follow
      // change only this copy.
      go = &world.CloneAsTemplate(base, parent);
      if (name.empty()) path = parentPath.empty() ? base.Name() : parentPath + "/" + base.Name();
    } else {
      go = &world.CreateTemplate(name, parent);
    }
    // The root is recorded as soon as it exists, before anything else can fail, so that
    // BuildAllOrNothing can find and destroy it. Children are not listed.
    if (!parent) _roots.push_back(go);
    if (json.contains("name")) {
      std::string n;
      ReadObjectValue(json, "name", n, path);
      go->SetName(n);
    }
    // Starting from the object's present state lets a nested prefab keep whatever this file
    // doesn't mention: with only "position" given, the prefab's tag, rotation and scale stay as
    // they were.
    std::string tag = go->Tag();
    bool active = go->ActiveSelf();
    Vector3 position = go->transform().LocalPosition(), scale = go->transform().LocalScale();
    Quaternion rotation = go->transform().LocalRotation();
    ReadObjectValue(json, "tag", tag, path);
    ReadObjectValue(json, "active", active, path);
    ReadObjectValue(json, "position", position, path);
    ReadObjectValue(json, "rotation", rotation, path);
    ReadObjectValue(json, "scale", scale, path);
    go->SetTag(tag);
    go->SetActive(active);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalRotation(rotation);
    go->transform().SetLocalScale(scale);

    // For a nested prefab, the components and children listed here are added to those the clone
    // already has.
    if (json.contains("components")) AddComponents(json["components"], *go, path);
    if (json.contains("children")) {
      if (!json["children"].is_array()) Fail(path, "field 'children': expected an array");
      for (const Json& child : json["children"]) BuildObject(child, &go->transform(), path);
    }
    return *go;
  }

  void AddComponents(const Json& list, GameObject& go, const std::string& path) {
    if (!list.is_array()) Fail(path, "field 'components': expected an array");
    for (const Json& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(path, "each component needs a \"type\" string");
      std::string type = c["type"].get<std::string>();
      const ComponentRegistry::ComponentFactory* factory = _store._registry.FindComponent(type);
      if (!factory) Fail(path, "unknown component type '" + type + "'");
      // The factory attaches the component to the object at once, but its fields wait in the
      // queue. Reading them here would fail for references to objects later in the file.
      _pending.push_back({&(*factory)(go), &c, path});
    }
  }

  GameObject& LoadNested(const std::string& prefabPath, const std::string& objectPath) {
    try {
      return _store.LoadTemplate(prefabPath);
    } catch (const AssetError& e) {
      // The inner message already names its own file and place, so a chain of prefabs reads from
      // the outer file to the inner one.
      Fail(objectPath, std::string("in prefab: ") + e.what());
    }
  }

  // "enabled": false authors a behaviour that starts switched off. Engine
  // components with a flag of their own (colliders) reflect it as a field.
  void ReadEnabledFlag(Json& values, Component& component, const FieldList& fields,
                       const std::string& objectPath) {
    if (!values.contains("enabled")) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // A component that is not a Behaviour but reflects a field called "enabled" keeps the member
    // in `values`, and ReadFields sets it like any other field.
    if (!behaviour && fields.Find("enabled")) return;
    std::string field = std::string(component.GetTypeName()) + " field 'enabled': ";
    if (!behaviour) Fail(objectPath, field + "this component has no enabled flag");
    if (!values["enabled"].is_boolean())
      Fail(objectPath,
           field + "expected a boolean, got " + json_fields::KindName(values["enabled"]));
    behaviour->SetEnabled(values["enabled"].get<bool>());
    // The flag has been used up. Left in place, it would be rejected as an unknown field by
    // ReadFields, unless the behaviour also reflected one of that name.
    values.erase("enabled");
  }

  void SetFields() {
    for (const PendingFields& p : _pending) {
      FieldList fields;
      p.component->Reflect(fields);
      // A copy is edited so that the caller's document stays as it was. "type" has to go because
      // ReadFields is called here with unknown members refused.
      Json values = *p.json;
      values.erase("type");
      ReadEnabledFlag(values, *p.component, fields, p.objectPath);
      try {
        json_fields::ReadFields(values, fields, _references.Fields(), false);
      } catch (const json_fields::FieldError& e) {
        Fail(p.objectPath, std::string(p.component->GetTypeName()) + " field '" +
                               e.where.substr(1) + "': " + e.what());
      }
      // Runs after the fields are set, since it looks at the component's resulting state and uses
      // the JSON only to word the message.
      CheckRequired(fields, values, *p.component, p.objectPath);
    }
  }

  // A component whose required reference the file leaves out or null would
  // only do nothing at run time: the load fails instead, naming the field.
  void CheckRequired(const FieldList& fields, const Json& values, const Component& component,
                     const std::string& objectPath) const {
    for (const FieldList::Entry& e : fields.entries) {
      if (!e.value.required || !FieldIsUnset(e.value)) continue;
      Fail(objectPath, std::string(component.GetTypeName()) + " field '" + e.name +
                           "': required, but " + (values.contains(e.name) ? "null" : "left out"));
    }
  }

  // "Child/Grandchild#Type": the object at the path from the file's root
  // (for scenes, the first name picks the root), then its component of that
  // type; without "#Type", the object or its one component the field takes.
  Object* ResolveRef(const std::string& ref, const RefInfo& info) {
    size_t hash = ref.find('#');
    // Without a '#', hash is npos and substr returns the whole string, so the path is complete and
    // the type stays empty.
    std::string objectPath = ref.substr(0, hash);
    std::string type = hash == std::string::npos ? "" : ref.substr(hash + 1);
    GameObject* target = nullptr;
    if (_sceneRefs) {
      // "Player/Arm#Type" gives the root name "Player" and the rest "Arm". For "Player" alone the
      // rest is empty, and the + 1 that skips the slash is avoided because it would start past the
      // end of the string.
      std::string rootName = objectPath.substr(0, objectPath.find('/'));
      std::string rest =
          objectPath.size() > rootName.size() ? objectPath.substr(rootName.size() + 1) : "";
      for (GameObject* r : _roots)
        if (r->Name() == rootName) {
          Transform* t = r->transform().Find(rest);
          target = t ? &t->gameObject() : nullptr;
          // The first root with that name decides. If the rest of the path is not found under it,
          // later roots of the same name are not tried.
          break;
        }
    } else {
      Transform* t = _roots.front()->transform().Find(objectPath);
      target = t ? &t->gameObject() : nullptr;
    }
    if (!target)
      throw json_fields::FieldError("", "reference \"" + ref + "\": no object at that path");
    return ReferenceResolver::Pick(*target, type, info, "reference \"" + ref + "\"");
  }

  ResourceStore& _store;
  std::string _file;
  // The callback captures this builder and reads _roots, so it gives answers only once the first
  // pass is done, and the builder must stay at one address. _store is declared earlier because
  // members are initialised in declaration order and this one uses it.
  ReferenceResolver _references{_store, [this](const std::string& ref, const RefInfo& info) {
                                  return ResolveRef(ref, info);
                                }};
  bool _sceneRefs = false;
  std::vector<GameObject*> _roots;
  std::vector<PendingFields> _pending;
};

// The builder is a temporary that ends with this call, while the returned object belongs to the
// store's world and outlives it.
GameObject& BuildPrefab(ResourceStore& store, const std::string& file, const Json& json) {
  return PrefabBuilder(store, file).BuildTemplate(json);
}

std::vector<GameObject*> BuildSceneObjects(ResourceStore& store, const std::string& file,
                                           const Json& json) {
  return PrefabBuilder(store, file).BuildScene(json);
}

}  // namespace lump
