#pragma once
// The name an enumeration value is reflected under (EnumNames<E>), for log
// lines that print states by name.

#include <type_traits>

#include "platform/core/field.h"

namespace lump {

template <class E>
requires std::is_enum_v<E>
const char* EnumName(E value) {
  static_assert(std::is_array_v<std::remove_cvref_t<decltype(EnumNames<E>::names)>>,
                "declare EnumNames<E> for this enumeration");
  for (const EnumInfo::Name& n : EnumNames<E>::names)
    if (n.value == static_cast<int>(value)) return n.name;
  return "?";
}

}  // namespace lump
