#pragma once
// The one behaviour that runs the game, on the game scene's object tagged
// "Main". It owns the input controller, the service locator, the game-state
// machine and the save record; it loads levels through the level manager,
// drives the current level on every fixed step, frame and late update,
// watches it for its outcome, and runs the short sequences between levels.
//
// Every state change is a request performed at the start of the next fixed
// step, so each state is entered at the start of a fixed step.

#include <memory>

#include "foundation/input_controller.h"
#include "foundation/physics_events/clear_bounds.h"
#include "foundation/service_locator.h"
#include "game_flow/evolution_manager_base.h"
#include "game_flow/input_status.h"
#include "game_flow/level_base.h"
#include "game_flow/level_manager.h"
#include "game_flow/main_shared_objects.h"
#include "game_flow/save_data.h"
#include "game_flow/ui_manager.h"

namespace lump {

class Main final : public Behaviour, public IClearBoundsListener {
  LUMP_COMPONENT(Main)

 public:
  using GameState = lump::GameState;

  void Reflect(FieldVisitor& v) override {
    v.Required("_levelManager", _levelManager);
    v("_uiManager", _uiManager);
    v("_infiniteEvolutionManager", _infiniteEvolutionManager);
    v("_deleteSaveDataOnAwake", _deleteSaveDataOnAwake);
  }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  // Drops Main's handles to its shared objects and clears the locator.
  void OnDestroy() override;

  // Holds the input controller, the game-state machine and the save record
  // (their owner and lifetime: main_shared_objects.h).
  const lump::ServiceLocator& ServiceLocator() const { return _serviceLocator; }

  // Rebuilds the current level; money and upgrades stay as stored.
  void OnClickRetryLevelButton();
  // Advances the level index and rebuilds; the save record is not touched.
  void OnClickNextLevelButton();

  // The player reached a clear zone: Completed is requested on the machine
  // directly, without the same-state test of ChangeState.
  void OnClearBoundsEntered(ClearBounds& zone) override;

 private:
  void LoadOrCreateSaveData();
  void StartAtStoredLevel();
  void AttachStateHandlers();
  // Adds `handler` to `event`; it stops running once this Main is destroyed, since the
  // machine is shared and may outlive it.
  template <class... Args>
  void Attach(Event<Args...>& event, void (Main::*handler)(Args...)) {
    event.Add([self = Ref<Main>(this), handler](Args... args) {
      if (self) (self.Get()->*handler)(args...);
    });
  }
  void OnBeforeChangeState(GameState current, GameState next);
  void OnEnterLoading();
  void OnEnterPlaying();
  void OnEnterCompleted();
  void OnEnterFailed();
  void AdvanceToNextLevel();
  void RecordLevelEvent(const char* event);
  void SetShopOpen(bool isOpen);
  void WatchLevelOutcome(const LevelBase& level);
  LevelBase* CurrentLevel() const;

  // Ignores a request for the state that is already current.
  void ChangeState(GameState newState);
  void LoadGame() { ChangeState(GameState::Loading); }
  void CompletedLevel() { ChangeState(GameState::Completed); }
  void FailedLevel() { ChangeState(GameState::Failed); }

  void LoadLevel();
  void InitLevel();
  void StartLevel();
  Routine CompletedLevelSequence();
  Routine FailedLevelSequence();

  Ref<LevelManager> _levelManager;
  // Both may be missing: a scene without a result screen or an economy still plays its levels.
  Ref<UIManager> _uiManager;
  Ref<EvolutionManagerBase> _infiniteEvolutionManager;
  bool _deleteSaveDataOnAwake = false;
  bool _hasAdvancedLevel = false;  // the level being played is won and the record moved on
  int32_t _playedLevelIndex = 0;   // the level built last, even once the record has moved on
  std::shared_ptr<MainSharedObjects> _shared;  // the owner of the three below
  std::shared_ptr<GameStateMachine> _gameStateMachine;
  std::shared_ptr<InputController> _inputController;
  InputStatus _inputStatus;
  lump::ServiceLocator _serviceLocator;
  std::shared_ptr<SaveData> _saveData;
};

}  // namespace lump
