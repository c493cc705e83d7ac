#pragma once
// GetComponent without a dynamic_cast per component: every concrete
// component type gets a small dense id when it is first attached, and each
// type T that game code asks for keeps a table, by concrete id, of whether
// such a component is a T. A final T is one id comparison; a base class or an
// interface (Collider, LevelBase, IClearBoundsListener) is one table read after
// the first look at each concrete type. Main thread only, like the scene.

#include <type_traits>
#include <vector>

#include "platform/core/component.h"

namespace lump {

namespace detail {
int NextComponentTypeId();
}  // namespace detail

// The dense id of the concrete component type T.
template <class T>
int ComponentTypeId() {
  static const int id = detail::NextComponentTypeId();
  return id;
}

// `c` as a T, or null.
template <class T>
T* ComponentCast(Component& c) {
  if constexpr (std::is_same_v<T, Component>) {
    return &c;
  } else if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
    return c.TypeId() == ComponentTypeId<T>() ? static_cast<T*>(&c) : nullptr;
  } else {
    // Per concrete id: 0 not looked at yet, 1 a T, -1 not a T.
    static std::vector<signed char> isA;
    const int id = c.TypeId();
    if (id >= static_cast<int>(isA.size())) isA.resize(id + 1, 0);
    if (isA[id] == 0) isA[id] = dynamic_cast<T*>(&c) ? 1 : -1;
    if (isA[id] < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(&c);
    else
      return dynamic_cast<T*>(&c);  // an interface beside Component: one cast, on a hit only
  }
}

}  // namespace lump
