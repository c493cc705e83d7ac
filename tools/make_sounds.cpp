// Writes the game's sounds into a folder (normally assets/sounds) as WAV files.
//   make_sounds assets/sounds
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "platform/audio/wav_writer.h"
#include "tools/sound_synth.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    for (const lump::synth::NamedSound& sound : lump::synth::MakeGameSounds()) {
      const std::string path = folder + "/" + sound.name + ".wav";
      std::ofstream out(path, std::ios::binary);
      out << lump::EncodeWav(sound.clip);
      if (!out) throw std::runtime_error(path + ": cannot write");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sounds: %s\n", e.what());
    return 1;
  }
  return 0;
}
