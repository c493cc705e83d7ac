#pragma once
// The smallest level there is: it only notes that it was started. It is
// never cleared, failed or in need of a restart, so the main loop stays in
// Playing with it; a starting point for a new kind of level and a level for
// tests of the game loop.

#include "game_flow/level_base.h"

namespace lump {

class SampleLevel final : public LevelBase {
  LUMP_COMPONENT(SampleLevel)

 public:
  bool IsCleared() const override { return false; }
  bool IsFailed() const override { return false; }
  bool IsNeededRestart() const override { return false; }
  bool IsStartedLevel() const { return _isStartedLevel; }

  void StartLevel() override { _isStartedLevel = true; }
  void ManualUpdate(GameStateMachine&, InputController&) override {}
  void ManualFixedUpdate(GameStateMachine&, InputController&) override {}
  void ManualLateUpdate(GameStateMachine&, InputController&) override {}

 private:
  bool _isStartedLevel = false;
};

}  // namespace lump
