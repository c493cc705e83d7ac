#pragma once
// A short buzz at each catch and a longer one at each cash-in, for a phone
// held in the hand. It is off while the sound is muted, and off on its own
// when the preferences store says so ("VIBRATION": "0"), so a player can
// have sound without the buzz. Shows "vibration: N" (buzzes given).

#include "audio/mute_toggle.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "player/player.h"

namespace lump {

class VibrationFeedback final : public Behaviour {
  LUMP_COMPONENT(VibrationFeedback)

 public:
  static constexpr const char* kPrefsKey = "VIBRATION";

  void Reflect(FieldVisitor& v) override {
    v("_muteToggle", _muteToggle);
    v("_catchMilliseconds", _catchMilliseconds);
    v("_cashInMilliseconds", _cashInMilliseconds);
  }
  void FixedUpdate() override;

  bool IsEnabled() const;

 private:
  void Buzz(int milliseconds);

  Ref<MuteToggle> _muteToggle;
  int _catchMilliseconds = 15;
  int _cashInMilliseconds = 40;
  Ref<Player> _player;  // the lump the subscriptions are for
  Subscription _onCatch;
  Subscription _onCashIn;
  int _count = 0;
};

}  // namespace lump
