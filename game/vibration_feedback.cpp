/*
 * Subscribes to the current player's catch and cash-in events and turns each into a vibration of
 * its own length. FixedUpdate looks the player up every step but subscribes only when it has
 * changed, so one event does not buzz repeatedly. Buzz checks the settings at the moment of the
 * event, so a change takes effect without subscribing again.
 */
#include "game/vibration_feedback.h"

#include <string>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs_store.h"

namespace lump {

// Each level brings a new lump; the buzz follows the one on the stage.
void VibrationFeedback::FixedUpdate() {
  Player* player = FindTagged<Player>(world(), SceneTags::kPlayer);
  if (!player || player == _player.Get()) return;
  _player = player;
  _onCatch = player->OnCatchVictim.Subscribe([this](Vector3) { Buzz(_catchMilliseconds); });
  _onCashIn = player->OnCashIn.Subscribe([this] { Buzz(_cashInMilliseconds); });
}

bool VibrationFeedback::IsEnabled() const {
  if (_muteToggle && _muteToggle->IsMuted()) return false;
  const PrefsStore* prefs = world().Find<PrefsStore>();
  // With no store, or no stored value, the buzz is on; only the exact text "0" turns it off.
  return !prefs || prefs->GetString(kPrefsKey) != "0";
}

void VibrationFeedback::Buzz(int milliseconds) {
  InputSystem* input = world().Find<InputSystem>();
  if (!input || !IsEnabled()) return;
  input->Vibrate(milliseconds);
  world().Status().Set("vibration", std::to_string(++_count));
}

}  // namespace lump
