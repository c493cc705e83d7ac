#pragma once
// The states of the game loop and the machine that holds the current one.
// The names are the ones the log prints.

#include <cstdint>

#include "foundation/state_machine.h"
#include "platform/core/field.h"

namespace lump {

enum class GameState : int32_t { None = 0, Loading = 1, Playing = 2, Completed = 3, Failed = 4 };

inline const EnumInfo::Name kGameStateNames[] = {
    {"None", 0}, {"Loading", 1}, {"Playing", 2}, {"Completed", 3}, {"Failed", 4}};
template <>
struct EnumNames<GameState> {
  static constexpr auto& names = kGameStateNames;
};

using GameStateMachine = StateMachine<GameState>;

}  // namespace lump
