/*
 * Turns game events into requests to the sound manager. Start preloads clips and subscribes to the
 * game states, the buttons and the shop items; Update follows the current lump and keeps asking
 * for the music. Event cues all pass through Cue, which drops quick repeats, plays the effect,
 * counts it and rewrites the status line.
 */
#include "audio/sound_cues.h"

#include <cstdio>

#include "economy/purchasable_item_model.h"
#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/main.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace lump {

void SoundCues::Start() {
  // A manager set in the prefab wins over the global one.
  if (!_soundManager) _soundManager = Ref<SoundManager>(SoundManager::Instance());
  if (SoundManager* manager = _soundManager.Get())
    manager->Preload(
        {_music, _catchPop, _cashIn, _purchase, _levelComplete, _levelFailed, _buttonTap});
  ListenToGameStates();
  ListenToButtons();
  ListenToShop();
}

void SoundCues::ListenToGameStates() {
  Main* main = FindTagged<Main>(world(), SceneTags::kMain);
  auto machine = main ? main->ServiceLocator().Resolve<GameStateMachine>() : nullptr;
  if (!machine) return;
  _subscriptions.push_back(
      machine->GetState(GameState::Completed)->OnEnter.Subscribe([this] { LevelCompleted(); }));
  _subscriptions.push_back(
      machine->GetState(GameState::Failed)->OnEnter.Subscribe([this] { LevelFailed(); }));
}

void SoundCues::ListenToButtons() {
  if (UiSystem* ui = world().Find<UiSystem>())
    _subscriptions.push_back(ui->OnAnyButtonClick().Subscribe([this](Button&) { ButtonTap(); }));
}

void SoundCues::ListenToShop() {
  for (int i = 0; i < world().GameObjectCount(); ++i)
    if (auto* item = world().GameObjectAt(i).GetComponent<PurchasableItemModel>())
      _subscriptions.push_back(item->OnBuy.Subscribe([this](int32_t) { Purchase(); }));
}

void SoundCues::FollowLump() {
  // Runs until a lump exists, and again when the reference goes empty. The new lump's present
  // count becomes the baseline, so its earlier catches make no sound.
  if (!_lump) {
    Player* lump = FindTagged<Player>(world(), SceneTags::kPlayer);
    if (!lump) return;
    _lump = Ref<Player>(lump);
    _lumpCaught = lump->CaughtCount();
    _abductions = lump->OnAbductionVictim.Subscribe([this](const AbductionData&) { CashIn(); });
  }
  const int32_t caught = _lump->CaughtCount();
  // A rise from 3 to 7 within one frame is one cue; a fall only moves the baseline.
  if (caught > _lumpCaught) Catch();
  _lumpCaught = caught;
}

void SoundCues::Update() {
  FollowLump();
  SoundManager* manager = _soundManager.Get();
  // Asking again while it plays or loads changes nothing (same name).
  if (manager && !manager->Muted() && !manager->BgmReserved())
    manager->PlayBgm(_music, _musicVolume, true, 0.5f, _musicFadeIn);
}

void SoundCues::Cue(const std::string& name, CueKind kind) {
  SoundManager* manager = _soundManager.Get();
  if (!manager || name.empty()) return;
  const double now = world().Time().GameTime();
  auto last = _lastCue.find(name);
  // A dropped cue does not move the stored time: with a window of 0.08 s, cues at 0, 0.05 and 0.09
  // s play the first and the third.
  if (last != _lastCue.end() && now - last->second < _repeatWindow) return;
  _lastCue[name] = now;
  manager->PlaySe(name, _effectVolume);
  ++_heard[kind];
  WriteStatus();
}

void SoundCues::WriteStatus() {
  // Seven ints of up to 11 characters and 54 characters of text fit with room to spare.
  char line[160];
  std::snprintf(line, sizeof line,
                "catch %d cash-in %d purchase %d tap %d complete %d fail %d splash %d",
                _heard[kCatch], _heard[kCashIn], _heard[kPurchase], _heard[kTap], _heard[kComplete],
                _heard[kFail], _heard[kSplash]);
  world().Status().Set("sound", line);
}

}  // namespace lump
