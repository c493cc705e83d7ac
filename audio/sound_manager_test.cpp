/*
 * Tests the manager from the outside: requests go in through its public calls, and the results are
 * read from the channels' state, the log and the mixed sound itself. The fixture writes tones of
 * known length, side and level, so a channel choice can be worked out from clip lengths and a fade
 * measured on one side of the mix. Most tests step whole frames of 1/60 s; the delay test turns
 * automatic updates off and steps the manager by hand.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include "audio/audio_types.h"
#include "audio/clip_manager.h"
#include "audio/sound_channel.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/audio_types.h"

namespace lump {
namespace {

using testing::SideToneClip;
using testing::ToneClip;

// A sound manager with its clips under sounds/ in a world mixed on the
// loopback device, stepped at 60 frames a second.
class SoundManagerTest : public testing::AudioWorldTest {
 protected:
  void SetUp() override {
    AudioWorldTest::SetUp();
    RegisterAudioTypes(registry);
    RegisterAudioGameTypes(registry);
    // The lengths differ so that the order in which the effects end is known.
    for (auto [name, seconds] : {std::pair{"E2", 0.2f}, {"E5", 0.5f}, {"E8", 0.8f}, {"E9", 0.9f}})
      Write(std::string("sounds/") + name + ".wav", EncodeWav(*ToneClip(880, seconds)));
    // One tone per side lets two pieces of music be measured apart while they sound together.
    Write("sounds/Left.wav", EncodeWav(*SideToneClip(0, 440, 3)));
    Write("sounds/Right.wav", EncodeWav(*SideToneClip(1, 440, 3)));
    Write("sounds/Short.wav", EncodeWav(*SideToneClip(0, 440, 0.3f)));
    Write("prefabs/Sound.json", R"({"name": "Sound", "components": [
        {"type": "SoundManager", "assetRootPath": "sounds"}]})");
    manager = world.Instantiate(store->LoadTemplate("prefabs/Sound")).GetComponent<SoundManager>();
    ASSERT_TRUE(manager);
  }
  void Preload(const std::vector<std::string>& names) {
    manager->Preload(names);
    ASSERT_TRUE(WaitForLoads());
    Frames(1);  // the cache completes its records at its next update
    ASSERT_FALSE(manager->IsAnyClipLoading(names));
  }
  void Frames(int n) { RunFrames(n, 1.0f / 60); }
  int ErrorLines(const std::string& part) const {
    int n = 0;
    for (const auto& line : log->Lines()) n += line.find(part) != line.npos;
    return n;
  }
  // The level of one side of the mix around `at` seconds, in dB of a full tone.
  float LevelDb(double at, int side) const {
    // The RMS of a sine is its peak divided by the square root of 2, so a tone with a peak of 0.5
    // reads 0 dB here. The floor of 1e-9 keeps silence from taking the logarithm of zero.
    const float full = 0.5f / std::sqrt(2.0f);  // the test tones' own level
    return 20 * std::log10(std::max(Rms(at - 0.05, at + 0.05, side), 1e-9f) / full);
  }
  const SoundManager::Channel& Se(int i) const { return manager->SeChannel(i); }
  const SoundManager::Channel& Bgm(int i) const { return manager->BgmChannel(i); }

  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, EffectsTakeAFreeChannelElseCutTheOneEndingFirst) {
  Preload({"E2", "E5", "E8", "E9"});
  EXPECT_EQ(manager->PlaySe("E5"), 0);
  EXPECT_EQ(manager->PlaySe("E2"), 1);
  EXPECT_EQ(manager->PlaySe("E8"), 2);
  EXPECT_EQ(manager->PlaySe("E9"), 3);
  // This clip was not preloaded: the channel is chosen and carries the new name before the load is
  // done.
  EXPECT_EQ(manager->PlaySe("Short"), 1);  // E2 would end first
  EXPECT_EQ(Se(1).ClipName(), "Short");
  // Looping effects never end, so none can be cut.
  for (const char* name : {"E2", "E5", "E8", "E9"}) manager->PlaySe(name, 0, true, false);
  manager->StopAllSe();
  // Four loops fill the four default channels, each with an end time of kNever.
  for (const char* name : {"E2", "E5", "E8", "E9"}) manager->PlaySe(name, 0, true);
  EXPECT_EQ(manager->PlaySe("Short"), SoundManager::kNoChannel);
  manager->StopAllLoopSe();
  EXPECT_FALSE(Se(0).Busy());
}

TEST_F(SoundManagerTest, TheSameEffectAgainReusesItsChannel) {
  Preload({"E5", "E8", "E9"});
  manager->PlaySe("E5");
  manager->PlaySe("E8");
  manager->PlaySe("E9");
  // A stop only sets the fade, so the channel stays busy until an update carries it out.
  manager->StopSe(0);  // no fade: stops at the next update
  EXPECT_TRUE(Se(0).Busy());
  Frames(1);
  EXPECT_FALSE(Se(0).Busy());
  // Channel 2 already plays this effect and is preferred to channel 0, which is free.
  EXPECT_EQ(manager->PlaySe("E9"), 2);
  EXPECT_TRUE(Se(2).Playing);
  EXPECT_FALSE(Se(0).Busy());
}

TEST_F(SoundManagerTest, RefusedRequestsChangeNothing) {
  Preload({"Left", "E5"});
  manager->SetMuted(true);
  EXPECT_EQ(manager->PlaySe("E5"), SoundManager::kNoChannel);
  manager->PlayBgm("Left");
  EXPECT_FALSE(manager->BgmName());
  manager->SetMuted(false);
  // -50 and -30 add up to exactly the silence level, which is still refused; at -29 the sum is -79
  // and the music plays.
  manager->SetMasterVolume(-50);
  manager->SetBgmVolume(-30);
  manager->PlayBgm("Left");  // -80 dB is the silence level
  EXPECT_FALSE(manager->BgmName());
  manager->SetBgmVolume(-29);
  manager->PlayBgm("Left");
  EXPECT_EQ(manager->BgmName(), "Left");
  // The same music again is ignored.
  manager->PlayBgm("Left");
  // A second request let through would have gone to the other channel.
  EXPECT_FALSE(Bgm(1).Busy());
  EXPECT_TRUE(Bgm(0).Playing);
}

TEST_F(SoundManagerTest, StartDelaysCountWholeUpdates) {
  Preload({"E5", "Left"});
  manager->SetAutoUpdate(false);
  manager->PlaySe("E5", 0, false, true, 1, 0.5f);
  // The updates see 0.5, 0.3, 0.1 and -0.1 s left, so the fourth one starts the sound.
  for (int update = 1; update <= 4; ++update) {
    EXPECT_FALSE(Se(0).Playing) << update;
    manager->ManualUpdate(0.2f);
  }
  EXPECT_TRUE(Se(0).Playing);
  // With no music playing an overlap starts at once; a negative one waits.
  manager->PlayBgm("Left", 0, true, 0.5f, 0, 1);
  EXPECT_TRUE(Bgm(0).Playing);
  // The stop swaps the music channels as well, which is why the next request lands on channel 0
  // again.
  manager->StopBgm(0);
  manager->ManualUpdate(0.2f);
  manager->PlayBgm("Left", 0, true, 0.5f, 0, -1);
  // The wait of 1 s reads 1, 0.75, 0.5 and 0.25 in these four updates and reaches 0 for the fifth.
  for (int update = 0; update < 4; ++update) manager->ManualUpdate(0.25f);
  EXPECT_FALSE(Bgm(0).Playing);
  manager->ManualUpdate(0.25f);
  EXPECT_TRUE(Bgm(0).Playing);
}

TEST_F(SoundManagerTest, AFadeInRisesFromSilenceToItsLevel) {
  Preload({"Left"});
  manager->PlayBgm("Left", -6, true, 0.5f, 1);
  // The request runs an update of its own, so the starting level is already written before any
  // frame.
  EXPECT_FLOAT_EQ(Bgm(0).Volume, -80);
  Frames(30);
  // Half of the 74 dB rise gives -43 dB; the tolerance is less than the 1.2 dB that one frame
  // adds.
  EXPECT_NEAR(Bgm(0).Volume, -80 + 74 * 0.5f, 1);
  Frames(60);
  EXPECT_FLOAT_EQ(Bgm(0).Volume, -6);
  EXPECT_NEAR(LevelDb(MixedSeconds() - 0.1, 0), -6, 0.5f);
}

TEST_F(SoundManagerTest, ACrossfadeMovesTheLevelFromOneMusicToTheOther) {
  Preload({"Left", "Right"});
  manager->PlayBgm("Left");
  Frames(60);
  EXPECT_NEAR(LevelDb(MixedSeconds() - 0.2, 0), 0, 0.5f);
  const double start = MixedSeconds();
  // A fade-out of 2 s less an overlap of 2 s leaves no delay.
  manager->PlayBgm("Right", 0, true, 2, 2, 2);  // fade out, fade in and overlap of 2 s
  EXPECT_TRUE(Bgm(1).Playing);                  // at once
  Frames(150);
  // Both levels move 40 dB a second, in opposite directions.
  for (double t : {0.25, 0.75, 1.25, 1.75}) {
    const float outgoing = static_cast<float>(-40 * t);
    const float incoming = static_cast<float>(-80 + 40 * t);
    // Only levels above -50 dB are compared: at 0.25 s that is the outgoing music at -10, at 1.75
    // s the incoming one at -10.
    if (outgoing > -50) {
      EXPECT_NEAR(LevelDb(start + t, 0), outgoing, 1.5f) << t;
    }
    if (incoming > -50) {
      EXPECT_NEAR(LevelDb(start + t, 1), incoming, 1.5f) << t;
    }
  }
  // 2.3 s lies past both fades and still within the 2.5 s that were mixed.
  EXPECT_LT(LevelDb(start + 2.3, 0), -70);
  EXPECT_NEAR(LevelDb(start + 2.3, 1), 0, 0.5f);
  EXPECT_FALSE(Bgm(0).Busy());  // stopped at the silence level
  EXPECT_EQ(manager->BgmName(), "Right");
}

TEST_F(SoundManagerTest, AReservationStartsOnlyAfterTheMusicEnds) {
  Preload({"Short", "Right", "Left"});
  manager->PlayBgm("Short", 0, false);
  manager->ReserveBgm("Right");
  EXPECT_TRUE(manager->BgmReserved());
  int ended = 0;
  for (int frame = 1; frame < 60 && !ended; ++frame) {
    Frames(1);
    if (!Bgm(0).Playing) ended = frame;
    // Holds even in the frame where the first music ends, because the reservation is released
    // after the channels' update.
    EXPECT_FALSE(Bgm(1).Playing) << frame;
  }
  // 0.3 s is 18 frames, so 15 leaves some slack.
  ASSERT_GT(ended, 15);  // 0.3 s of music
  Frames(1);
  EXPECT_TRUE(Bgm(1).Playing);
  EXPECT_EQ(manager->BgmName(), "Right");

  // Behind looping music it waits as long as that plays.
  manager->PlayBgm("Left");
  // Longer than the default fade-out of 0.5 s, so the looping music has taken over before the
  // reservation is made.
  Frames(40);
  manager->ReserveBgm("Short");
  Frames(120);
  EXPECT_TRUE(manager->BgmReserved());
  EXPECT_TRUE(manager->BgmPlaying());
  EXPECT_EQ(Bgm(1).ClipName(), "Short");
  EXPECT_TRUE(Bgm(1).Paused());
  EXPECT_FALSE(Bgm(1).Playing);
}

TEST_F(SoundManagerTest, AMissingOrBrokenClipIsLoggedOnceAndPlayGoesOn) {
  using namespace std::string_literals;
  // The string suffix keeps the zero bytes, at which a plain literal would be cut off. No sample
  // data follows the chunk header.
  Write("sounds/Broken.wav", "RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f"s);
  Preload({"E5"});
  // Six requests in all, yet each bad clip may add one error line only.
  for (int i = 0; i < 3; ++i) {
    manager->PlaySe("Missing");
    manager->PlaySe("Broken");
    ASSERT_TRUE(WaitForLoads());
    // Gives the cache time to take in the failed loads and the channels time to become idle.
    Frames(2);
  }
  EXPECT_EQ(ErrorLines("can't load asset name=Missing"), 1);
  EXPECT_EQ(ErrorLines("can't load asset name=Broken (sounds/Broken.wav: WAVE chunk 'data' runs"),
            1);
  EXPECT_EQ(ErrorLines("error:"), 2) << ::testing::PrintToString(log->Lines());
  const int channel = manager->PlaySe("E5");
  // The failed requests have not used up the channels.
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Se(channel).Playing);
  // Six frames mix 0.1 s, enough to cover the 0.08 s measured next.
  Frames(6);
  EXPECT_GT(Rms(MixedSeconds() - 0.08, MixedSeconds()), 0.05f);
}

}  // namespace
}  // namespace lump
