#include "tools/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <filesystem>

#include "platform/audio/clip_readers.h"
#include "tools/sound_files.h"

namespace lump::synth {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.Data()) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// The checked-in sounds are what the generator makes, byte for byte, and
// each sound ships as one file only.
TEST(SoundSynth, CheckedInSoundsAreTheGeneratorsOutput) {
  const std::string folder = std::string(LUMP_SOURCE_DIR) + "/assets/sounds/";
  for (const NamedSound& sound : MakeGameSounds()) {
    const SoundFile file = ShippedFile(sound);
    EXPECT_TRUE(Read(folder + file.name) == file.bytes)
        << folder + file.name << " differs: run `cmake --build build --target sounds`";
    EXPECT_FALSE(std::filesystem::exists(folder + OtherFileName(file.name))) << file.name;
  }
}

// What the game hears is what was made: Vorbis at quality 3 keeps the
// length to the frame and the sound close to the original.
TEST(SoundSynth, ShippedOggDecodesToTheSound) {
  const std::vector<NamedSound> sounds = MakeGameSounds();
  const auto found = std::find_if(sounds.begin(), sounds.end(),
                                  [](const NamedSound& s) { return s.name == "Music"; });
  ASSERT_NE(found, sounds.end());
  const AudioClip& music = found->clip;
  const SoundFile file = ShippedFile(*found);
  ASSERT_EQ(file.name, "Music.ogg");
  EXPECT_LT(file.bytes.size(), music.Data().size() * 2 / 8);
  const auto decoded = ReadClip(file.bytes, file.name);
  ASSERT_EQ(decoded->Samples(), music.Samples());
  EXPECT_EQ(decoded->Channels(), music.Channels());
  double error = 0, signal = 0;
  for (size_t i = 0; i < music.Data().size(); ++i) {
    const double d = double(decoded->Data()[i]) - music.Data()[i];
    error += d * d;
    signal += double(music.Data()[i]) * music.Data()[i];
  }
  EXPECT_LT(error, signal / 100);  // better than 20 dB signal to noise
}

TEST(SoundSynth, SoundsAreShortCleanAndNeverClip) {
  for (const NamedSound& sound : MakeGameSounds()) {
    const AudioClip& clip = sound.clip;
    EXPECT_LE(Peak(clip), 29205) << sound.name;  // -1 dBFS
    EXPECT_GT(Peak(clip), 16000) << sound.name;  // and loud enough to hear
    if (sound.name == "Music") continue;
    EXPECT_LT(clip.Length(), 2.0f) << sound.name;
    // Starts and ends at rest: no click at either end.
    EXPECT_LT(std::abs(clip.Data().front()), 200) << sound.name;
    EXPECT_LT(std::abs(clip.Data().back()), 200) << sound.name;
  }
}

TEST(SoundSynth, TheMusicLoopsWithoutASeam) {
  const AudioClip music = MakeMusicLoop();
  EXPECT_GE(music.Length(), 30.0f);
  // The step from the last sample back to the first is no bigger than the
  // steps inside the piece.
  const auto& s = music.Data();
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i)
    largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LT(std::abs(s.front() - s.back()), largestStep / 2);
  // Audible throughout: no second of it is near silence.
  for (int second = 0; second + 1 < int(music.Length()); ++second) {
    double sum = 0;
    for (int i = 0; i < kRate; ++i) sum += double(s[second * kRate + i]) * s[second * kRate + i];
    EXPECT_GT(std::sqrt(sum / kRate), 1000) << second;
  }
}

}  // namespace
}  // namespace lump::synth
