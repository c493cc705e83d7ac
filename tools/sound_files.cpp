/*
 * Encodes a sound both ways and keeps the smaller result, with WAV winning a tie; the other name
 * lets a caller delete a leftover file.
 */
#include "tools/sound_files.h"

#include "platform/audio/wav_writer.h"
#include "tools/ogg_vorbis_writer.h"

namespace lump::synth {

namespace {
constexpr float kVorbisQuality = 0.3f;
}

SoundFile ShippedFile(const NamedSound& sound) {
  std::string ogg = EncodeOggVorbis(sound.clip, kVorbisQuality);
  std::string wav = EncodeWav(sound.clip);
  if (wav.size() <= ogg.size()) return {sound.name + ".wav", std::move(wav)};
  return {sound.name + ".ogg", std::move(ogg)};
}

std::string OtherFileName(const std::string& name) {
  // Drops four characters, so the name must end in .ogg or .wav.
  const std::string stem = name.substr(0, name.size() - 4);
  return stem + (name.ends_with(".ogg") ? ".wav" : ".ogg");
}

}  // namespace lump::synth
