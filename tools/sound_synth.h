#pragma once
// The game's sounds, made from oscillators, noise and envelopes: the same
// build gives the same samples every time (the noise has a fixed seed).
// make_sounds writes them as WAV files into assets/sounds.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace lump::synth {

inline constexpr int kRate = 22050;

struct NamedSound {
  std::string name;  // the file name without its extension, as the sound cues name it
  AudioClip clip;
};

std::vector<NamedSound> MakeGameSounds();

// The background music: 16 bars at 120 beats a minute, 32 s, built so that
// its end runs on into its start (notes ringing past the end are wrapped
// round to the beginning).
AudioClip MakeMusicLoop();

}  // namespace lump::synth
