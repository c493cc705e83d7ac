/*
 * Runs the hint from a stored flag read once at the start, then polls each fixed step for the drag
 * that ends it, while the frame update only moves the hand. Both loops depend on _isShowing, which
 * stays true while the hint is merely hidden and turns false in Finish, where the flag is also
 * saved.
 */
#include "game/onboarding_hint.h"

#include <cmath>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/main.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "player/player.h"

namespace lump {

void OnboardingHint::Start() {
  const PrefsStore* prefs = world().Find<PrefsStore>();
  _isShowing = !prefs || prefs->GetString(kPrefsKey) != "1";
  // Taken before Update first moves the hand, so the swing stays centred on the layout position.
  if (_hand) _handHome = _hand->AnchoredPosition();
  if (_root) _root->SetActive(_isShowing);
  ShowStatus();
}

// The hint ends with the first drag that turns the lump, whichever level it is on; it
// steps aside while a level is not played (under a result pop-up).
void OnboardingHint::FixedUpdate() {
  if (!_isShowing) return;
  const Player* player = FindTagged<Player>(world(), SceneTags::kPlayer);
  if (player && player->SteerCount() > 0) {
    Finish();
    return;
  }
  const Main* main = FindTagged<Main>(world(), SceneTags::kMain);
  const auto machine = main ? main->ServiceLocator().Resolve<GameStateMachine>() : nullptr;
  if (_root) _root->SetActive(!machine || machine->EqualsCurrentState(GameState::Playing));
}

void OnboardingHint::Update() {
  if (!_isShowing || !_hand || _swingPeriod <= 0) return;
  // With a period of 1.6, 0.4 seconds gives a phase of pi / 2, the full swing to the right.
  const double phase = world().Time().GameTime() / _swingPeriod * 2 * Mathf::PI;
  _hand->SetAnchoredPosition(
      {_handHome.x + _swing * static_cast<float>(std::sin(phase)), _handHome.y});
}

void OnboardingHint::Finish() {
  _isShowing = false;
  if (_root) _root->SetActive(false);
  if (PrefsStore* prefs = world().Find<PrefsStore>()) {
    prefs->SetString(kPrefsKey, "1");
    prefs->Save();
  }
  ShowStatus();
}

void OnboardingHint::ShowStatus() {
  world().Status().Set("hint", _isShowing ? "showing" : "done");
}

}  // namespace lump
