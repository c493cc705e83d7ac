/*
 * Holds the mute flag and pushes it outwards: Start reads it from the preferences, Toggle flips
 * and saves it, and both end in Apply, which sets the sprite and the manager.
 */
#include "audio/mute_toggle.h"

#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"

namespace lump {

SoundManager* MuteToggle::Manager() {
  if (!_soundManager) _soundManager = Ref<SoundManager>(SoundManager::Instance());
  return _soundManager.Get();
}

void MuteToggle::Start() {
  // Without a store the flag stays false, and any value but "1" reads as unmuted.
  if (PrefsStore* prefs = world().Find<PrefsStore>()) _muted = prefs->GetString(kPrefsKey) == "1";
  if (Button* button = _button.Get()) _onClick = button->OnClick().Subscribe([this] { Toggle(); });
  Apply();
}

void MuteToggle::Toggle() {
  _muted = !_muted;
  if (PrefsStore* prefs = world().Find<PrefsStore>()) {
    prefs->SetString(kPrefsKey, _muted ? "1" : "0");
    prefs->Save();
  }
  Apply();
}

void MuteToggle::Apply() {
  if (UiImage* image = _image.Get()) image->SetSprite(_muted ? _offSprite : _onSprite);
  SoundManager* manager = Manager();
  if (!manager) return;
  manager->SetMuted(_muted);
  if (_muted) manager->StopAll();
}

}  // namespace lump
