/*
 * Hands the audio behaviours to the given registry; this has to happen before a prefab that names
 * one is loaded, as the replay test does.
 */
#include "audio/audio_types.h"

#include "audio/audio_controller.h"
#include "audio/mute_toggle.h"
#include "audio/sound_cues.h"
#include "audio/sound_manager.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterAudioGameTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<SoundManager>();
  registry.RegisterComponent<SoundCues>();
  registry.RegisterComponent<MuteToggle>();
  registry.RegisterComponent<AudioController>();
}

}  // namespace lump
