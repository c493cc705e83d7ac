#pragma once
// The three objects Main shares through its service locator: the game-state
// machine, the input controller and the save record. They have one owner:
// this block, made by Main's Awake and registered in its locator. Its
// lifetime: from Main's Awake until the last handle to it goes; Main drops
// its own handles and clears the locator when it is destroyed. The handles the
// locator gives out all keep the whole block alive together, so no piece
// outlives another. The machine and the controller refer into the world (its
// log, its pointer state): a handle must not be held past the world, which
// holds for every behaviour (the scene ends before the world's log and
// services do).

#include <memory>

#include "foundation/input_controller.h"
#include "foundation/service_locator.h"
#include "game_flow/level_base.h"
#include "game_flow/save_data.h"

namespace lump {

struct MainSharedObjects {
  MainSharedObjects(Log& log, const PointerState& pointer)
      : gameStateMachine(log, GameState::None), inputController(pointer) {}

  GameStateMachine gameStateMachine;
  InputController inputController;
  SaveData saveData;

  // A handle to one member that keeps the whole block alive.
  template <class T>
  static std::shared_ptr<T> Share(const std::shared_ptr<MainSharedObjects>& block, T& member) {
    return std::shared_ptr<T>(block, &member);
  }
};

}  // namespace lump
