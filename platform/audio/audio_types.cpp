/*
 * Registers the audio components and one two-step decoder, shared by both sound file extensions.
 */
#include "platform/audio/audio_types.h"

#include "platform/assets/component_registry.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_readers.h"

namespace lump {

void RegisterAudioTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<AudioSource>();
  registry.RegisterComponent<AudioListener>();
  // Asynchronous loads decode on the store's loader thread.
  const AssetDecoder clip{
      [](const std::string& bytes, const std::string& path) -> std::shared_ptr<void> {
        // The clip travels as an untyped pointer and the second step casts it straight back, so
        // this step must return an AudioClip and nothing else.
        return ReadClip(bytes, path);
      },
      [](std::shared_ptr<void> decoded, const std::string&, ResourceStore&)
          -> std::shared_ptr<Asset> { return std::static_pointer_cast<AudioClip>(decoded); }};
  registry.RegisterDecoder(".wav", clip);
  registry.RegisterDecoder(".ogg", clip);
}

}  // namespace lump
