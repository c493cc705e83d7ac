// Writes the game's sounds into a folder (normally assets/sounds): each as
// Ogg Vorbis, or as WAV where that is the smaller file (the shortest taps),
// removing the other form so the asset has one file.
//   make_sounds assets/sounds
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sound_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    for (const lump::synth::NamedSound& sound : lump::synth::MakeGameSounds()) {
      const lump::synth::SoundFile file = lump::synth::ShippedFile(sound);
      const std::string path = folder + "/" + file.name;
      std::ofstream out(path, std::ios::binary);
      out << file.bytes;
      if (!out) throw std::runtime_error(path + ": cannot write");
      std::filesystem::remove(folder + "/" + lump::synth::OtherFileName(file.name));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sounds: %s\n", e.what());
    return 1;
  }
  return 0;
}
