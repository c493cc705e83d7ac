#pragma once
// The contract every level fulfils. A level is a template holding a whole
// playing field; the main loop builds it, steps it by hand and watches it
// for its outcome.

#include "foundation/input_controller.h"
#include "game_flow/game_state.h"
#include "platform/core/game_object.h"

namespace lump {

class EvolutionManagerBase;
class UIManager;

class ILevel {
 public:
  virtual ~ILevel() = default;
  virtual void StartLevel() = 0;
  virtual void ManualUpdate(GameStateMachine& gameStateMachine,
                            InputController& inputController) = 0;
  virtual void ManualFixedUpdate(GameStateMachine& gameStateMachine,
                                 InputController& inputController) = 0;
  virtual void ManualLateUpdate(GameStateMachine& gameStateMachine,
                                InputController& inputController) = 0;
};

class LevelBase : public Behaviour, public ILevel {
 public:
  // For load errors about fields that hold a level.
  static const char* TypeName() { return "LevelBase"; }

  virtual bool IsCleared() const = 0;
  virtual bool IsFailed() const = 0;
  virtual bool IsNeededRestart() const = 0;

  // Binds the freshly built level to the result screen and the economy, once per load.
  // Either may be absent (a scene without them); the base only keeps the screen.
  virtual void InitLevel(UIManager* uiManager, EvolutionManagerBase* infiniteEvolutionManager) {
    (void)infiniteEvolutionManager;
    _uiManager = uiManager;
  }

 protected:
  UIManager* _uiManager = nullptr;
};

}  // namespace lump
