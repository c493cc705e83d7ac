#pragma once
// Makes play audible: listens to the game's events and asks the sound
// manager for the matching sound. The manager itself stays as it is; this
// behaviour is the only one that calls it.
//
// - music: the loop plays whenever sound is not muted (it fades in at the
//   start and again after an unmute);
// - level completed / failed: on entering those game states;
// - button tap: every UI button's click;
// - purchase: every shop item's OnBuy;
// - catch: the current lump's catch count going up;
// - cash-in: the current lump's OnAbductionVictim;
// - splash: asked for by a pond the lump rolls over.
// The same cue asked for again within `_repeatWindow` seconds of game time
// is dropped, so a cash-in of many victims in one step is one clear sound,
// not a stack of them. The status line "sound" counts the cues heard
// ("catch 3 cash-in 1 purchase 0 tap 0 complete 0 fail 0 splash 0").

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "foundation/state_machine.h"
#include "game_flow/game_state.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "player/player.h"

namespace lump {

class SoundCues final : public Behaviour {
  LUMP_COMPONENT(SoundCues)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_soundManager", _soundManager);
    v("_music", _music);
    v("_musicVolume", _musicVolume);
    v("_musicFadeIn", _musicFadeIn);
    v("_catchPop", _catchPop);
    v("_cashIn", _cashIn);
    v("_purchase", _purchase);
    v("_levelComplete", _levelComplete);
    v("_levelFailed", _levelFailed);
    v("_buttonTap", _buttonTap);
    v("_splash", _splash);
    v("_effectVolume", _effectVolume);
    v("_repeatWindow", _repeatWindow);
  }
  void Start() override;
  void Update() override;

  void Catch() { Cue(_catchPop, kCatch); }
  void CashIn() { Cue(_cashIn, kCashIn); }
  void Purchase() { Cue(_purchase, kPurchase); }
  void ButtonTap() { Cue(_buttonTap, kTap); }
  void LevelCompleted() { Cue(_levelComplete, kComplete); }
  void LevelFailed() { Cue(_levelFailed, kFail); }
  void Splash() { Cue(_splash, kSplash); }

 private:
  enum CueKind { kCatch, kCashIn, kPurchase, kTap, kComplete, kFail, kSplash, kCueKinds };
  void Cue(const std::string& name, CueKind kind);
  void WriteStatus();
  void FollowLump();
  void ListenToGameStates();
  void ListenToButtons();
  void ListenToShop();

  Ref<SoundManager> _soundManager;
  std::string _music = "Music";
  float _musicVolume = -6;
  float _musicFadeIn = 1;
  std::string _catchPop = "CatchPop";
  std::string _cashIn = "CashIn";
  std::string _purchase = "Purchase";
  std::string _levelComplete = "LevelComplete";
  std::string _levelFailed = "LevelFailed";
  std::string _buttonTap = "ButtonTap";
  std::string _splash = "Splash";
  float _effectVolume = 0;
  float _repeatWindow = 0.08f;

  std::map<std::string, double, std::less<>> _lastCue;  // game time of each cue's last sound
  std::vector<Subscription> _subscriptions;
  Ref<Player> _lump;  // the current level's
  Subscription _abductions;
  int32_t _lumpCaught = 0;
  int _heard[kCueKinds] = {};
};

}  // namespace lump
