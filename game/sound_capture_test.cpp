// Thirty seconds of level 1 played headless with a finger that catches a full
// lump and then cashes it in, the sound mixed on the loopback device and
// captured as `lump --headless --seconds 30 --audio-capture FILE` does: the
// music is heard throughout and every catch and the cash-in stand out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/app/game_app.h"
#include "platform/audio/clip_readers.h"
#include "platform/core/test_folder.h"
#include "platform/input/pointer_source.h"
#include "platform/render/render_device.h"

namespace lump {
namespace {

struct Cue {
  double time;
  const char* what;
};

// Peak of the left channel over [from, to) seconds, in dB of full scale.
float PeakDb(const AudioClip& mix, double from, double to) {
  const int rate = mix.Frequency();
  const auto& s = mix.Data();
  int peak = 1;
  for (auto i = static_cast<size_t>(std::max(0.0, from) * rate);
       i < std::min(s.size() / 2, static_cast<size_t>(to * rate)); ++i)
    peak = std::max(peak, std::abs(int(s[i * 2])));
  return 20 * std::log10(peak / 32768.0f);
}

float RmsDb(const AudioClip& mix, double from, double to) {
  const int rate = mix.Frequency();
  const auto& s = mix.Data();
  double sum = 0;
  const auto a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
  for (size_t i = a; i < b; ++i) sum += double(s[i * 2]) * s[i * 2];
  return 10 * std::log10(sum / double(b - a) / (32768.0 * 32768.0) + 1e-12);
}

TEST(SoundCapture, MusicThroughoutAndCuesAtTheCatchesAndTheCashIn) {
  testing::TestFolder folder;
  AppOptions options;
  options.headless = true;
  options.seed = 3;
  options.dataDir = folder.File("data");
  options.autoplay = true;  // catches and cashes in on whatever the first level holds
  options.audioCaptureFile = folder.File("out.wav");
  std::vector<Cue> cues;
  {
    GameApp app(options, nullptr);
    app.LoadScene();
    int catches = 0, cashIns = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
      app.World().Frame(options.frameTime);
      const auto& entries = app.World().Status().Entries();
      auto sound = entries.find("sound");
      if (sound == entries.end()) continue;
      int c = 0, k = 0;
      std::sscanf(sound->second.value.c_str(), "catch %d cash-in %d", &c, &k);
      // The cue starts in this frame's mix, which began a frame ago.
      const double started = app.World().Time().GameTime() - options.frameTime;
      if (c > catches) cues.push_back({started, "catch"});
      if (k > cashIns) cues.push_back({started, "cash-in"});
      catches = c;
      cashIns = k;
    }
    const std::string player = app.World().Status().Entries().at("player").value;
    int caught = 0, capacity = 0, abducted = 0;
    ASSERT_EQ(
        std::sscanf(player.c_str(), "caught %d/%d abducted %d", &caught, &capacity, &abducted), 3);
    ASSERT_GT(abducted, 1) << "the bot no longer cashes in within 30 s: " << player;
    // The victims of one cash-in are paid in one step: one coin sound, not one each.
    const auto coins = std::count_if(cues.begin(), cues.end(),
                                     [](const Cue& c) { return std::string(c.what) == "cash-in"; });
    EXPECT_GE(coins, 1);
    EXPECT_LT(coins, abducted);
  }
  std::ifstream in(folder.File("out.wav"), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto mix = ReadWav(bytes.str(), "out.wav");
  EXPECT_EQ(mix->Channels(), 2);
  EXPECT_NEAR(mix->Length(), 30.0f, 0.02f);

  // The music, after its fade-in, in every second.
  for (int second = 2; second < 30; ++second)
    EXPECT_GT(RmsDb(*mix, second, second + 1), -40) << second;

  // Each cue stands well out of the music's usual level.
  std::vector<float> peaks;
  for (double t = 2; t + 0.2 < 30; t += 0.2) peaks.push_back(PeakDb(*mix, t, t + 0.2));
  std::nth_element(peaks.begin(), peaks.begin() + peaks.size() / 2, peaks.end());
  const float musicPeak = peaks[peaks.size() / 2];
  ASSERT_GE(cues.size(), 3u);
  for (const Cue& cue : cues)
    EXPECT_GT(PeakDb(*mix, cue.time, cue.time + 0.15), musicPeak + 6)
        << cue.what << " at " << cue.time << " s; the music peaks at " << musicPeak << " dB";
}

}  // namespace
}  // namespace lump
