#pragma once
// The world's sound service (World::Audio()): it owns the audio device and
// its fixed pool of voices, lends voices to playing AudioSources, and keeps
// the sound in step with the game:
// - at frame start it takes back the voices of sources that ended by
//   themselves, and pauses every voice while the world is paused (the app
//   went to the background), resuming them after; where the output follows
//   game time (the loopback device) it first completes the resource store's
//   asynchronous loads, so a clip load takes no game time there and
//   headless runs repeat exactly;
// - at the end of the frame the device advances by the frame's wall-clock
//   time (the loopback device mixes exactly that much);
// - the first touch or click unlocks audio where the browser holds it back.
//
// Without a device (none could be opened) the service still runs: sources
// then play nothing, and it says so once in the log.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/ref.h"
#include "platform/core/subsystem.h"

namespace lump {

class AudioSource;
class World;

class AudioSystem final : public Subsystem {
 public:
  static constexpr ServiceSlot kServiceSlot = ServiceSlot::Audio;

  AudioSystem(World& world, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  AudioDevice* Device() const { return _device.get(); }

  // A free voice for `owner`, or -1 when none is left (logged once a run).
  int AcquireVoice(AudioSource& owner);
  void ReleaseVoice(int voice);
  int VoicesInUse() const;

  bool IsUnlocked() const { return _unlocked; }

  void OnFrameStart() override;
  void OnEndOfFrame() override;

 private:
  void FollowWorldPause();
  void ReclaimEndedVoices();
  void UnlockOnFirstGesture();

  World& _world;
  std::unique_ptr<AudioDevice> _device;
  std::vector<Ref<AudioSource>> _owners;  // by voice; null when free
  bool _paused = false;
  bool _unlocked = false;
  bool _warnedNoVoice = false;
};

}  // namespace lump
