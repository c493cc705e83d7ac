#include "game_flow/main.h"

#include <string>

#include "foundation/enum_name.h"
#include "game_flow/save_data_utilities.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs_store.h"

namespace lump {

namespace {

// The picture of a world without an input service: nothing is ever down.
const PointerState kNoPointer;

const PointerState& PointerOf(const World& world) {
  const InputSystem* input = world.Find<InputSystem>();
  return input ? input->State() : kNoPointer;
}

}  // namespace

void Main::Awake() {
  _shared = std::make_shared<MainSharedObjects>(world().Log(), PointerOf(world()));
  _gameStateMachine = MainSharedObjects::Share(_shared, _shared->gameStateMachine);
  _inputController = MainSharedObjects::Share(_shared, _shared->inputController);
  _saveData = MainSharedObjects::Share(_shared, _shared->saveData);
  if (_deleteSaveDataOnAwake) SaveDataUtilities::Delete(world().Prefs());
  LoadOrCreateSaveData();
  _saveData->Log(world().Log());
  StartAtStoredLevel();
  if (_infiniteEvolutionManager) {
    _infiniteEvolutionManager->Prepare(_saveData);
    Attach(_infiniteEvolutionManager->OnBuyNextLevelAuthority, &Main::AdvanceToNextLevel);
  }
  _serviceLocator.Register<InputController>(_inputController);
  _serviceLocator.Register<GameStateMachine>(_gameStateMachine);
  _serviceLocator.Register<SaveData>(_saveData);
  AttachStateHandlers();
  LoadGame();
}

void Main::LoadOrCreateSaveData() {
  SaveData stored;
  if (SaveDataUtilities::TryLoad(world().Prefs(), world().Log(), stored)) {
    *_saveData = stored;
    return;
  }
  *_saveData = SaveData(0);
  SaveDataUtilities::Save(world().Prefs(), *_saveData);
}

// A stored index past the end of the level list (the list got shorter) wraps into it. The record
// keeps what it holds until the player moves on.
void Main::StartAtStoredLevel() {
  LevelManager* levelManager = _levelManager.Get();
  int32_t index = _saveData->LevelIndex;
  const int32_t count = levelManager->LevelCount();
  if (count > 0 && (index < 0 || index >= count)) {
    index = levelManager->WrapLevelIndex(index);
    world().Log().Warning("[Main] stored level index " + std::to_string(_saveData->LevelIndex) +
                          " is outside the level list of " + std::to_string(count) +
                          " levels; playing level index " + std::to_string(index));
  }
  levelManager->SetLevelIndex(index);
}

void Main::AttachStateHandlers() {
  Attach(_gameStateMachine->OnBeforeChangeState, &Main::OnBeforeChangeState);
  Attach(_gameStateMachine->GetState(GameState::Loading)->OnEnter, &Main::OnEnterLoading);
  Attach(_gameStateMachine->GetState(GameState::Playing)->OnEnter, &Main::OnEnterPlaying);
  Attach(_gameStateMachine->GetState(GameState::Completed)->OnEnter, &Main::OnEnterCompleted);
  Attach(_gameStateMachine->GetState(GameState::Failed)->OnEnter, &Main::OnEnterFailed);
}

void Main::OnBeforeChangeState(GameState current, GameState next) {
  world().Log().Info(std::string("[Main] on before change state - current state: ") +
                     EnumName(current) + ", next state: " + EnumName(next));
}

void Main::OnEnterLoading() {
  world().Log().Info("[Main] change state - on enter: loading state");
  SetShopOpen(false);
  LoadLevel();
}

void Main::OnEnterPlaying() {
  world().Log().Info("[Main] change state - on enter: playing state");
  RecordLevelEvent("level-start");
  SetShopOpen(true);
  StartLevel();
}

void Main::OnEnterCompleted() {
  world().Log().Info("[Main] change state - on enter: completed state");
  RecordLevelEvent("level-complete");
  SetShopOpen(false);
  AdvanceToNextLevel();
  StartRoutine(CompletedLevelSequence());
}

void Main::OnEnterFailed() {
  world().Log().Info("[Main] change state - on enter: failed state");
  RecordLevelEvent("level-fail");
  SetShopOpen(false);
  StartRoutine(FailedLevelSequence());
}

// The run's journal keeps the pace of play: when each level began and how it ended. The
// outcome names the level played, though a won level has already moved the record on.
void Main::RecordLevelEvent(const char* event) {
  world().Journal().Record(world().Time().GameTime(), event,
                           {{"level", static_cast<int64_t>(_playedLevelIndex)}});
}

// The shop sells only while a level is played.
void Main::SetShopOpen(bool isOpen) {
  if (_infiniteEvolutionManager) _infiniteEvolutionManager->SetShopOpen(isOpen);
}

void Main::OnDestroy() {
  _serviceLocator.Clear();
  _gameStateMachine.reset();
  _inputController.reset();
  _saveData.reset();
  _shared.reset();
}

void Main::FixedUpdate() {
  _inputController->ManualFixedUpdate();
  _inputStatus.Step(*_inputController, world().Status());
  _gameStateMachine->Step();
  _gameStateMachine->FixedUpdate();
  if (LevelBase* level = CurrentLevel()) {
    level->ManualFixedUpdate(*_gameStateMachine, *_inputController);
    if (_gameStateMachine->EqualsCurrentState(GameState::Playing)) WatchLevelOutcome(*level);
  }
  if (_gameStateMachine->EqualsCurrentState(GameState::Playing) && _uiManager &&
      _uiManager->IsClickedRetryButton())
    OnClickRetryLevelButton();
}

void Main::WatchLevelOutcome(const LevelBase& level) {
  if (level.IsCleared())
    CompletedLevel();
  else if (level.IsFailed())
    FailedLevel();
  else if (level.IsNeededRestart())
    LoadGame();
}

void Main::Update() {
  _gameStateMachine->Update();
  if (LevelBase* level = CurrentLevel()) level->ManualUpdate(*_gameStateMachine, *_inputController);
}

void Main::LateUpdate() {
  if (LevelBase* level = CurrentLevel())
    level->ManualLateUpdate(*_gameStateMachine, *_inputController);
}

LevelBase* Main::CurrentLevel() const {
  return _levelManager->CurrentLevel();
}

void Main::OnClickRetryLevelButton() {
  world().Log().Info("[Main.OnClickRetryLevelButton]");
  LoadGame();
}

void Main::OnClickNextLevelButton() {
  world().Log().Info("[Main.OnClickNextLevelButton] ");
  _levelManager->NextLevel();
  LoadGame();
}

void Main::OnClearBoundsEntered(ClearBounds&) {
  _gameStateMachine->ChangeState(GameState::Completed, false);
}

void Main::ChangeState(GameState newState) {
  if (_gameStateMachine->EqualsCurrentState(newState)) return;
  _gameStateMachine->ChangeState(newState, false);
}

void Main::LoadLevel() {
  _hasAdvancedLevel = false;
  _levelManager->LoadLevel();
  _playedLevelIndex = _levelManager->CurrentLevelIndex();
  _saveData->Log(world().Log());
  InitLevel();
  ChangeState(GameState::Playing);
}

void Main::InitLevel() {
  if (LevelBase* level = CurrentLevel())
    level->InitLevel(_uiManager.Get(), _infiniteEvolutionManager.Get());
}

void Main::StartLevel() {
  if (LevelBase* level = CurrentLevel()) level->StartLevel();
}

// A won level moves the record to the next level, money and upgrades reset (the economy
// does it; without one, Main), in one save at the moment of winning: at the purchase of the
// next level, or on entering Completed. However the run ends during the pop-up that
// follows, the next start is on the level won, and the price is not taken twice.
void Main::AdvanceToNextLevel() {
  if (_hasAdvancedLevel) return;
  _hasAdvancedLevel = true;
  _levelManager->NextLevel();
  const int32_t index = _levelManager->CurrentLevelIndex();
  if (_infiniteEvolutionManager) {
    _infiniteEvolutionManager->NextLevel(index);
  } else {
    *_saveData = SaveData(index);
    SaveDataUtilities::Save(world().Prefs(), *_saveData);
  }
}

// The completed pop-up holds, then the next level (already stored) is built.
Routine Main::CompletedLevelSequence() {
  if (_uiManager) co_await _uiManager->CompletedLevel();
  LoadGame();
}

// The failed pop-up holds, then the same level again, with the money and upgrades that
// were stored.
Routine Main::FailedLevelSequence() {
  world().Log().Info("[Main.FailedLevelSequence]");
  if (_uiManager) co_await _uiManager->FailedLevel();
  LoadGame();
}

}  // namespace lump
