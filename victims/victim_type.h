#pragma once
// The kinds of victim; data assets store them by name or value.

#include <cstdint>

#include "platform/core/field.h"

namespace lump {

enum class VictimType : int32_t { None = 0, Human = 1, Props = 2 };

inline const EnumInfo::Name kVictimTypeNames[] = {{"None", 0}, {"Human", 1}, {"Props", 2}};
template <>
struct EnumNames<VictimType> {
  static constexpr auto& names = kVictimTypeNames;
};

}  // namespace lump
