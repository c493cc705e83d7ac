#pragma once
// The play screen's sound switch: a button that mutes and unmutes the game.
// The choice is kept in the preferences store under its own key
// ("SOUND_MUTED": "1" or "0"), apart from the save record, and read back at
// the next start. Muting refuses new sounds (the manager's `muted` rule) and
// fades out what plays, so the game falls silent; unmuting lets the music
// start again.

#include "audio/sound_manager.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_image.h"

namespace lump {

class MuteToggle final : public Behaviour {
  LUMP_COMPONENT(MuteToggle)

 public:
  static constexpr const char* kPrefsKey = "SOUND_MUTED";

  void Reflect(FieldVisitor& v) override {
    v("_button", _button);
    v("_image", _image);
    v("_soundManager", _soundManager);
    v("_onSprite", _onSprite);
    v("_offSprite", _offSprite);
  }
  void Start() override;

  bool IsMuted() const { return _muted; }
  void Toggle();

 private:
  void Apply();
  SoundManager* Manager();

  Ref<Button> _button;
  Ref<UiImage> _image;
  Ref<SoundManager> _soundManager;
  std::shared_ptr<Sprite> _onSprite;
  std::shared_ptr<Sprite> _offSprite;
  bool _muted = false;
  Subscription _onClick;
};

}  // namespace lump
