#pragma once
// The file each generated sound ships as: Ogg Vorbis at quality 3, or WAV
// when that is smaller (a few hundred milliseconds of tap cost less as PCM
// than as Vorbis headers).

#include <string>

#include "tools/sound_synth.h"

namespace lump::synth {

struct SoundFile {
  std::string name;  // "Music.ogg"
  std::string bytes;
};

SoundFile ShippedFile(const NamedSound& sound);
// "Music.wav" for "Music.ogg" and the other way round.
std::string OtherFileName(const std::string& name);

}  // namespace lump::synth
