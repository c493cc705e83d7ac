// Instantiate: a deep copy of a hierarchy whose references inside it point
// into the copy.
#include "platform/core/world.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace lump {

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// Declared ahead because CopyField and CopyFields call each other for nested records.
void CopyFields(const FieldList& from, const FieldList& to, const CloneMap& map);

// Arrays and records are walked, so that references inside them are remapped
// too; every other kind copies as a whole.
void CopyField(const FieldValue& src, const FieldValue& dst, const CloneMap& map) {
  switch (src.kind) {
    case FieldKind::ObjectRef: {
      Object* target = src.Ref().base(src.ptr)->GetObject();
      // Only objects of the copied hierarchy are keys, so a target outside it, or a null one,
      // misses the map and is stored unchanged.
      auto it = map.find(target);
      *dst.Ref().base(dst.ptr) = RefBase(it != map.end() ? it->second : target);
      break;
    }
    case FieldKind::Array: {
      size_t n = src.Array().size(src.ptr);
      // Resize comes first, so that each destination element exists before its address is taken.
      dst.Array().resize(dst.ptr, n);
      for (size_t i = 0; i < n; ++i)
        CopyField(src.Array().element(src.ptr, i), dst.Array().element(dst.ptr, i), map);
      break;
    }
    case FieldKind::Record: {
      // Reflecting both records yields matching lists whose entries point into their own record.
      FieldList from, to;
      src.Record().reflect(src.ptr, from);
      dst.Record().reflect(dst.ptr, to);
      CopyFields(from, to, map);
      break;
    }
    default:
      src.assign(dst.ptr, src.ptr);
      break;
  }
}

void CopyFields(const FieldList& from, const FieldList& to, const CloneMap& map) {
  // Entries are paired by position, not by name; surplus entries on either side are left alone.
  for (size_t i = 0; i < from.entries.size() && i < to.entries.size(); ++i)
    CopyField(from.entries[i].value, to.entries[i].value, map);
}

}  // namespace

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  return Clone(original, parent, false);
}

GameObject& World::CloneAsTemplate(const GameObject& original, Transform* parent) {
  return Clone(original, parent, true);
}

GameObject& World::Clone(const GameObject& original, Transform* parent, bool asTemplate) {
  // 1. Mirror the hierarchy as templates, so nothing wakes half-built.
  CloneMap map;
  // Filled parent first, and used by the second pass, which needs the finished map: a field may
  // refer to an object mirrored later.
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  auto mirror = [&](auto& self, const GameObject& src, Transform* copyParent) -> GameObject& {
    GameObject& copy = NewObject(src.Name(), copyParent, true);
    copy.SetTag(src._tag);
    copy._activeSelf = src._activeSelf;
    const Transform& st = src.transform();
    copy._transform->_localPosition = st._localPosition;
    copy._transform->_localRotation = st._localRotation;
    copy._transform->_localScale = st._localScale;
    // The object and its transform get separate entries, since a field may refer to either.
    map[&src] = &copy;
    map[&st] = copy._transform;
    // Starts at 1, as does the second pass, because the transform was copied by hand above.
    for (int i = 1; i < src.ComponentCount(); ++i) {
      const Component& c = src.ComponentAt(i);
      // The new component must land at the same index as its source: the second pass and the
      // component form of Instantiate both match them by index.
      Component& cc = c._cloneEmpty(copy);
      if (auto* b = ComponentCast<Behaviour>(const_cast<Component&>(c)))
        static_cast<Behaviour&>(cc)._enabled = b->_enabled;
      map[&c] = &cc;
    }
    pairs.push_back({&src, &copy});
    for (int i = 0; i < st.ChildCount(); ++i)
      self(self, st.GetChild(i).gameObject(), copy._transform);
    return copy;
  };
  // The lambda receives itself as an argument because it cannot name itself to recurse.
  GameObject& root = mirror(mirror, original, parent);

  // 2. Copy the reflected fields, pointing internal references into the copy.
  for (auto& [src, copy] : pairs)
    for (int i = 1; i < src->ComponentCount(); ++i) {
      FieldList from, to;
      src->ComponentAt(i).Reflect(from);
      copy->ComponentAt(i).Reflect(to);
      CopyFields(from, to, map);
    }

  // The local position, rotation and scale were written straight to the fields, so the root is
  // marked once here, before anything wakes.
  root._transform->MarkDirty();
  // Waking waits until the fields are copied, so Awake never sees default values or references
  // into the original.
  if (!asTemplate) BringToLife(root);
  return root;
}

void World::BringToLife(GameObject& templateRoot) {
  auto live = [](auto& self, GameObject& g) -> void {
    g._isTemplate = false;
    for (int i = 0; i < g._transform->ChildCount(); ++i)
      self(self, g._transform->GetChild(i).gameObject());
  };
  // The whole hierarchy stops being a template before RefreshActive, so no callback run from there
  // meets a child still marked as one.
  live(live, templateRoot);
  Transform* parent = templateRoot._transform->Parent();
  // A root without a parent counts as being under an active one.
  templateRoot.RefreshActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
}

}  // namespace lump
