/*
 * Drives sources through whole world frames on the loopback device, then checks both their state
 * and the level of the sound that was mixed. Mixed time grows with the frames run, so each level
 * is measured over a window of seconds worked out from frame counts. The later tests write sound
 * and JSON files first and load them through the store, to cover decoding, load errors and prefab
 * fields.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_test_support.h"
#include "platform/audio/audio_types.h"

namespace lump {
namespace {

using testing::AudioWorldTest;
using testing::ToneClip;

class AudioSourceTest : public AudioWorldTest {};

// An asset type that has nothing to do with sound, used to show that clip decoding leaves other
// loads alone.
class ThingScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(ThingScriptableObject)
};

TEST_F(AudioSourceTest, PlaysInStepWithFramesAndEndsByItself) {
  AudioSource& source = MakeSource(ToneClip(440, 0.5f));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  RunFrames(15, 1.0f / 60);  // 0.25 s
  EXPECT_NEAR(MixedSeconds(), 0.25, 1e-3);
  EXPECT_NEAR(source.Time(), 0.25f, 0.02f);
  // A sine with a peak of 0.5 has an RMS near 0.35, so 0.1 is a loose bound that asks only for
  // clear sound.
  EXPECT_GT(Rms(0.05, 0.25), 0.1f);
  // 35 frames in all make about 0.583 s, past the end of the 0.5 s clip and just past the silent
  // window measured below.
  RunFrames(20, 1.0f / 60);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Voice(), -1);
  EXPECT_EQ(audio->VoicesInUse(), 0);
  EXPECT_LT(Rms(0.52, 0.58), 1e-4f);
}

TEST_F(AudioSourceTest, LoopingAndVolume) {
  AudioSource& source = MakeSource(ToneClip(440, 0.2f));
  source.SetLoop(true);
  source.Play();
  RunFrames(30, 1.0f / 60);
  // The change falls at 0.5 s of output, between the two measured windows, and the 0.2 s clip has
  // already looped by then.
  source.SetVolume(0.5f);
  RunFrames(30, 1.0f / 60);
  EXPECT_TRUE(source.IsPlaying());
  // Linear volume: half the gain, half the level, also past the clip's end.
  EXPECT_NEAR(Rms(0.6, 0.9) / Rms(0.1, 0.4), 0.5f, 0.02f);
  EXPECT_LT(source.Time(), 0.2f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndTheBackgroundHoldsEverything) {
  AudioSource& source = MakeSource(ToneClip(440, 1));
  source.Play();
  RunFrames(6, 0.05f);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  const float held = source.Time();
  RunFrames(6, 0.05f);
  EXPECT_FLOAT_EQ(source.Time(), held);
  // Sound stops at 0.3 s; the window opens 0.05 s later and ends with the last frame run, at 0.6
  // s.
  EXPECT_LT(Rms(0.35, 0.6), 1e-4f);
  source.UnPause();

  // The app in the background: nothing mixes, the source still counts as playing.
  world.SetPaused(true);
  RunFrames(10, 0.05f);
  EXPECT_TRUE(source.IsPlaying());
  // The margin is slightly more than one 0.05 s frame, far less than the 0.5 s of frames run in
  // the background.
  EXPECT_NEAR(source.Time(), held, 0.06f);
  world.SetPaused(false);
  RunFrames(4, 0.05f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(source.Time(), held + 0.1f);
}

TEST_F(AudioSourceTest, AFullVoicePoolDropsTheNextSoundWithOneWarning) {
  auto clip = ToneClip(220, 1);
  for (int i = 0; i < openal::kVoiceCount; ++i) MakeSource(clip).Play();
  AudioSource& late = MakeSource(clip);
  late.Play();
  // A second refused sound, so that the count below shows the warning is not repeated.
  MakeSource(clip).Play();
  EXPECT_FALSE(late.IsPlaying());
  EXPECT_EQ(audio->VoicesInUse(), openal::kVoiceCount);
  int warnings = 0;
  for (const auto& line : log->Lines()) warnings += line.find("voices are playing") != line.npos;
  EXPECT_EQ(warnings, 1);
  // A destroyed source gives its voice back.
  world.DestroyImmediate(world.GameObjectAt(0));
  // The refused source kept its clip, so a plain Play works once a voice is free.
  late.Play();
  EXPECT_TRUE(late.IsPlaying());
}

TEST_F(AudioSourceTest, ClipsDecodeInTheStoresAsynchronousLoadsAndReportWhatFailed) {
  RegisterAudioTypes(registry);
  registry.RegisterScriptableObject<ThingScriptableObject>();
  Write("sounds/tone.wav", EncodeWav(*ToneClip(440, 0.1f)));
  // Sixteen bytes that stop right after the chunk's name, with neither size nor body, so the
  // reader reports the chunk as absent.
  Write("sounds/broken.wav", "RIFF....WAVEfmt ");
  Write("data/thing.json", R"({"type": "ThingScriptableObject"})");
  auto tone = store->LoadAssetAsync("sounds/tone");
  auto broken = store->LoadAssetAsync("sounds/broken");
  auto missing = store->LoadAssetAsync("sounds/none");
  auto other = store->LoadAssetAsync("data/thing");
  EXPECT_FALSE(tone->IsDone());
  // Even a path that cannot be found is not reported at once; its error arrives with the completed
  // load.
  EXPECT_FALSE(missing->IsDone());
  ASSERT_TRUE(WaitForLoads());
  auto clip = std::dynamic_pointer_cast<AudioClip>(tone->asset);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->AssetPath(), "sounds/tone.wav");
  EXPECT_NEAR(clip->Length(), 0.1f, 1e-3f);
  EXPECT_FALSE(broken->asset);
  EXPECT_EQ(broken->error, "sounds/broken.wav: WAVE file without a 'fmt ' chunk");
  EXPECT_FALSE(missing->asset);
  EXPECT_NE(missing->error.find("sounds/none"), std::string::npos);
  EXPECT_TRUE(other->IsDone());
  EXPECT_FALSE(std::dynamic_pointer_cast<AudioClip>(other->asset));
  EXPECT_TRUE(other->asset);
}

TEST_F(AudioSourceTest, PrefabsNameClipsAsAssets) {
  RegisterAudioTypes(registry);
  Write("sounds/tone.wav", EncodeWav(*ToneClip(440, 0.1f)));
  Write("prefabs/Speaker.json", R"({"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": {"asset": "sounds/tone"}, "volume": 0.5, "loop": true,
       "playOnAwake": true}]})");
  auto& copy = world.Instantiate(store->LoadTemplate("prefabs/Speaker"));
  AudioSource* source = copy.GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  // No frame has run yet: instantiating the prefab is enough to wake the source and start it.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_NEAR(source->Clip()->Length(), 0.1f, 1e-3f);
}

}  // namespace
}  // namespace lump
