#include "platform/audio/audio_types.h"

#include "platform/assets/component_registry.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_readers.h"

namespace lump {

namespace {

std::shared_ptr<Asset> LoadClip(const std::string& bytes, const std::string& path, ResourceStore&) {
  return ReadClip(bytes, path);
}

}  // namespace

void RegisterAudioTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<AudioSource>();
  registry.RegisterComponent<AudioListener>();
  registry.RegisterExtensionLoader(".wav", LoadClip);
  registry.RegisterExtensionLoader(".ogg", LoadClip);
}

}  // namespace lump
