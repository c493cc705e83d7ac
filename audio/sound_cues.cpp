#include "audio/sound_cues.h"

#include "game_flow/main.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace lump {

void SoundCues::Start() {
  if (!_soundManager) _soundManager = Ref<SoundManager>(SoundManager::Instance());
  if (SoundManager* manager = _soundManager.Get())
    manager->Preload(
        {_music, _catchPop, _cashIn, _purchase, _levelComplete, _levelFailed, _buttonTap});
  ListenToGameStates();
  ListenToButtons();
}

void SoundCues::ListenToGameStates() {
  GameObject* mainObject = world().FindWithTag("Main");
  Main* main = mainObject ? mainObject->GetComponent<Main>() : nullptr;
  auto machine = main ? main->ServiceLocator().Resolve<GameStateMachine>() : nullptr;
  if (!machine) return;
  _machine = machine;
  Ref<SoundCues> self(this);
  _onCompleted = machine->GetState(GameState::Completed)->OnEnter.Add([self] {
    if (self) self->LevelCompleted();
  });
  _onFailed = machine->GetState(GameState::Failed)->OnEnter.Add([self] {
    if (self) self->LevelFailed();
  });
}

void SoundCues::ListenToButtons() {
  if (!world().Has(ServiceSlot::Ui)) return;
  Ref<SoundCues> self(this);
  _onClick = world().Ui().OnAnyButtonClick().Add([self](Button&) {
    if (self) self->ButtonTap();
  });
  _listensToButtons = true;
}

void SoundCues::OnDestroy() {
  if (auto machine = _machine.lock()) {
    machine->GetState(GameState::Completed)->OnEnter.Remove(_onCompleted);
    machine->GetState(GameState::Failed)->OnEnter.Remove(_onFailed);
  }
  if (_listensToButtons && world().Has(ServiceSlot::Ui))
    world().Ui().OnAnyButtonClick().Remove(_onClick);
}

void SoundCues::Update() {
  SoundManager* manager = _soundManager.Get();
  // Asking again while it plays or loads changes nothing (same name).
  if (manager && !manager->Muted() && !manager->BgmReserved())
    manager->PlayBgm(_music, _musicVolume, true, 0.5f, _musicFadeIn);
}

void SoundCues::Cue(const std::string& name) {
  SoundManager* manager = _soundManager.Get();
  if (!manager || name.empty()) return;
  const double now = world().Time().GameTime();
  auto last = _lastCue.find(name);
  if (last != _lastCue.end() && now - last->second < _repeatWindow) return;
  _lastCue[name] = now;
  manager->PlaySe(name, _effectVolume);
}

}  // namespace lump
