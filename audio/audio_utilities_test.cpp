/*
 * Checks the fade helper alone, step by step against a table of volumes, and then through a
 * controller built from a prefab, where a replay has to cut a running fade short. Both tests drive
 * a test world frame by frame with fixed frame times, so the expected volumes can be worked out by
 * hand.
 */
#include "audio/audio_utilities.h"

#include <gtest/gtest.h>

#include "audio/audio_controller.h"
#include "audio/audio_types.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/audio_types.h"

namespace lump {
namespace {

using testing::ToneClip;

class AudioHelpersTest : public testing::AudioWorldTest {};

TEST_F(AudioHelpersTest, FadeOutStepsOncePerFrameThenPauses) {
  const struct {
    float duration;
    float frameTime;
    std::vector<float> volumes;  // after each step, then paused
  } cases[] = {
      // 2 frames: smoothstep at 1/2 and 1, one step past the end, then the pause.
      {0.5f, 0.25f, {0.4f, 0.0f, 0.0f, 0.0f}},
      // Shorter than the first frame: no frames, t = 1/0 clamps to the end.
      {0.1f, 0.25f, {0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    AudioSource& source = MakeSource(ToneClip(440, 5));
    source.SetVolume(0.8f);
    source.Play();
    // The fade takes its frame count from the current frame time, so one frame of the wanted
    // length has to pass before it starts.
    world.Frame(c.frameTime);
    auto& owner = world.CreateGameObject("Owner").AddComponent<AudioController>();
    owner.StartRoutine(
        AudioUtilities::FadeOut(Ref<AudioSource>(&source), c.duration, AudioUtilities::SmoothStep));
    // StartRoutine already runs the first step, so volumes[0] is checked before another frame
    // passes: 0.5 / 0.25 gives 2 frames, t = 1/2, and 0.8 falls to 0.4.
    for (size_t step = 0; step < c.volumes.size(); ++step) {
      EXPECT_NEAR(source.Volume(), c.volumes[step], 1e-5f) << c.duration << " step " << step;
      EXPECT_EQ(source.IsPlaying(), step + 1 < c.volumes.size()) << c.duration << " " << step;
      world.Frame(c.frameTime);
    }
  }
}

TEST_F(AudioHelpersTest, ReplayDuringAFadeRestartsAtTheDefaultVolume) {
  RegisterAudioTypes(registry);
  RegisterAudioGameTypes(registry);
  Write("sounds/tone.wav", EncodeWav(*ToneClip(440, 5)));
  Write("prefabs/Jingle.json", R"({"name": "Jingle", "components": [
      {"type": "AudioSource", "clip": {"asset": "sounds/tone"}, "volume": 0.6},
      {"type": "AudioController", "_audioSource": {"ref": "#AudioSource"}}]})");
  GameObject& jingle = world.Instantiate(store->LoadTemplate("prefabs/Jingle"));
  auto& source = *jingle.GetComponent<AudioSource>();
  auto& controller = *jingle.GetComponent<AudioController>();
  controller.Replay();
  RunFrames(30, 1.0f / 60);
  controller.FadeOut();
  RunFrames(6, 1.0f / 60);
  // The prefab sets no duration, so the default 0.3 s holds, about 18 frames; some 7 steps in, the
  // volume is near 0.4.
  EXPECT_LT(source.Volume(), 0.55f);
  EXPECT_GT(source.Time(), 0.5f);
  controller.Replay();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Volume(), 0.6f);
  EXPECT_LT(source.Time(), 0.02f);
  RunFrames(30, 1.0f / 60);  // the stopped fade touches nothing more
  EXPECT_FLOAT_EQ(source.Volume(), 0.6f);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace lump
