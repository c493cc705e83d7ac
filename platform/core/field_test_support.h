#pragma once
// Tests set editor fields the way the prefab loader does: by name, through
// the component's Reflect.

#include "platform/core/component.h"

namespace lump {

inline const FieldValue& FieldOf(Component& c, const char* name, FieldList& fields) {
  c.Reflect(fields);
  return fields.Find(name)->value;
}

inline void SetRef(Component& c, const char* name, Object& target) {
  FieldList fields;
  const FieldValue& f = FieldOf(c, name, fields);
  *f.Ref().base(f.ptr) = RefBase(&target);
}

}  // namespace lump
