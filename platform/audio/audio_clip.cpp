/*
 * Checks a clip's format and trims its samples to whole frames.
 */
#include "platform/audio/audio_clip.h"

#include <stdexcept>

namespace lump {

AudioClip::AudioClip(int channels, int frequency, std::vector<int16_t> samples)
    : _channels(channels), _frequency(frequency), _samples(std::move(samples)) {
  if (channels < 1 || channels > 2) throw std::invalid_argument("AudioClip: 1 or 2 channels");
  if (frequency <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
  // Runs after the checks, so the divisor is never zero; 7 stereo samples become 6.
  _samples.resize(_samples.size() - _samples.size() % channels);
}

}  // namespace lump
