/*
 * Lends the device's voices to sources and takes them back. The slot index in _owners is the voice
 * number, and an empty slot is a free voice. Each frame starts by following the world's pause and
 * then reclaiming ended voices, and ends by advancing the device.
 */
#include "platform/audio/audio_system.h"

#include "platform/assets/resource_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace lump {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device)
    : _world(world), _device(std::move(device)) {
  if (!_device) {
    _world.Log().Warning("[AudioSystem] no audio output: the game runs silent");
    _world.Status().Set("audio", "none");
    // _owners stays empty without a device, so the loops over voices do nothing and AcquireVoice
    // returns -1 without a warning.
    return;
  }
  _owners.resize(_device->VoiceCount());
  _world.Status().Set("audio", "waiting for a touch");
}

AudioSystem::~AudioSystem() {
  // Sources that outlive the system (the world is going) must not call back.
  for (auto& owner : _owners)
    if (AudioSource* s = owner.Get()) s->VoiceEnded();
}

int AudioSystem::AcquireVoice(AudioSource& owner) {
  for (size_t v = 0; v < _owners.size(); ++v)
    if (!_owners[v]) {
      _owners[v] = Ref<AudioSource>(&owner);
      if (_paused) _device->Pause(static_cast<int>(v));
      return static_cast<int>(v);
    }
  if (!_warnedNoVoice && _device) {
    _warnedNoVoice = true;
    _world.Log().Warning("[AudioSystem] all " + std::to_string(_owners.size()) +
                         " voices are playing; a sound was dropped");
  }
  return -1;
}

void AudioSystem::ReleaseVoice(int voice) {
  if (voice >= 0 && voice < static_cast<int>(_owners.size())) _owners[voice] = Ref<AudioSource>();
}

int AudioSystem::VoicesInUse() const {
  int n = 0;
  for (auto& owner : _owners) n += owner ? 1 : 0;
  return n;
}

void AudioSystem::OnFrameStart() {
  if (!_device) return;
  if (_device->MixesInStepWithGameTime())
    if (ResourceStore* store = _world.Find<ResourceStore>()) store->CompleteAsyncLoads();
  UnlockOnFirstGesture();
  FollowWorldPause();
  // Must come after FollowWorldPause: a voice held by the world's pause is not playing on the
  // device either, and would be taken for one that ended. On return, the voices are resumed before
  // they are checked.
  ReclaimEndedVoices();
}

void AudioSystem::OnEndOfFrame() {
  if (_device) _device->Advance(_world.Time().UnscaledDeltaTime());
}

void AudioSystem::UnlockOnFirstGesture() {
  InputSystem* input = _world.Find<InputSystem>();
  if (_unlocked || !input) return;
  const PointerState& p = input->State();
  if (p.touchCount == 0 && !p.mouseButton0.wentDown) return;
  _unlocked = true;
  _device->Unlock();
  _world.Status().Set("audio", "running");
}

void AudioSystem::FollowWorldPause() {
  if (_world.IsPaused() == _paused) return;
  _paused = _world.IsPaused();
  for (size_t v = 0; v < _owners.size(); ++v) {
    AudioSource* s = _owners[v].Get();
    // Skips free slots and sources paused by their own Pause(), so those stay paused when the
    // world resumes.
    if (!s || !s->IsPlaying()) continue;
    if (_paused)
      _device->Pause(static_cast<int>(v));
    else
      _device->Resume(static_cast<int>(v));
  }
}

void AudioSystem::ReclaimEndedVoices() {
  if (_paused) return;
  for (size_t v = 0; v < _owners.size(); ++v) {
    const int voice = static_cast<int>(v);
    AudioSource* s = _owners[v].Get();
    // Ended means that the source believes it plays while the device says it does not. A source
    // paused by its owner fails the first half and keeps its voice.
    if (!s || !s->IsPlaying() || _device->IsPlaying(voice)) continue;
    _device->Stop(voice);
    _owners[v] = Ref<AudioSource>();
    s->VoiceEnded();
  }
}

}  // namespace lump
