/*
 * Runs the cues against a real SoundManager, both built from one prefab in a test world, and reads
 * the result from the channels, the status line and the prefs store. SetUp only writes the files
 * and registers the types; each test calls Open to create the objects and get past loading. Time
 * moves only by the frames a test runs, so the repeat window and the fades can be counted in
 * frames.
 */
#include "audio/sound_cues.h"

#include <gtest/gtest.h>

#include "audio/audio_types.h"
#include "audio/mute_toggle.h"
#include "audio/sound_channel.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/audio_types.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/ui_types.h"

namespace lump {
namespace {

using testing::ToneClip;

// The sound prefab as the game has it, with a short tone for every sound.
class SoundCuesTest : public testing::AudioWorldTest {
 protected:
  void SetUp() override {
    AudioWorldTest::SetUp();
    RegisterAudioTypes(registry);
    RegisterAudioGameTypes(registry);
    RegisterUiTypes(registry);
    // Tones of 1 s outlast the short waits between cues, so an effect does not end by itself in
    // the middle of a check.
    for (const char* name :
         {"Music", "CatchPop", "CashIn", "Purchase", "LevelComplete", "LevelFailed", "ButtonTap"})
      Write(std::string("sounds/") + name + ".wav", EncodeWav(*ToneClip(440, 1)));
    Write("prefabs/Sound.json", R"({"name": "Sound", "components": [
        {"type": "SoundManager", "assetRootPath": "sounds"},
        {"type": "SoundCues", "_soundManager": {"ref": "#SoundManager"}}]})");
    prefs = &world.Install(std::make_unique<PrefsStore>(folder.File("data"), world.Log()));
  }
  // Sets `manager` and `cues`, so it has to come before any use of them.
  void Open() {
    GameObject& sound = world.Instantiate(store->LoadTemplate("prefabs/Sound"));
    manager = sound.GetComponent<SoundManager>();
    cues = sound.GetComponent<SoundCues>();
    world.Frame(1.0f / 60);  // Start: preloads
    ASSERT_TRUE(WaitForLoads());
    // One more frame lets the clip cache take in the finished loads and the waiting music start.
    world.Frame(1.0f / 60);
  }
  int EffectsPlaying() const {
    int n = 0;
    // Busy also counts a channel that still waits for its delay or its clip.
    for (int i = 0; i < manager->SeChannelCount(); ++i) n += manager->SeChannel(i).Busy();
    return n;
  }

  PrefsStore* prefs = nullptr;
  SoundManager* manager = nullptr;
  SoundCues* cues = nullptr;
};

TEST_F(SoundCuesTest, TheMusicPlaysAndRepeatedCuesAreThinned) {
  Open();
  EXPECT_EQ(manager->BgmName(), "Music");
  EXPECT_TRUE(manager->BgmPlaying());
  for (int i = 0; i < 10; ++i) cues->CashIn();  // ten victims paid in one step
  cues->Catch();
  // One channel for the ten cash-ins and one for the catch, since each clip name has its own
  // repeat window.
  EXPECT_EQ(EffectsPlaying(), 2);
  // Six frames are 0.1 s, just past the default window of 0.08 s.
  RunFrames(6, 1.0f / 60);  // 0.1 s later the same cue is heard again
  cues->CashIn();
  EXPECT_EQ(world.Status().Entries().at("sound").value,
            "catch 1 cash-in 2 purchase 0 tap 0 complete 0 fail 0 splash 0");
}

TEST_F(SoundCuesTest, TheSwitchMutesKeepsItsChoiceAndUnmutes) {
  Write("prefabs/Switch.json", R"({"name": "Switch", "components": [
      {"type": "Canvas"}, {"type": "RectTransform"}, {"type": "UiImage"}, {"type": "Button"},
      {"type": "MuteToggle", "_button": {"ref": "#Button"}, "_image": {"ref": "#UiImage"}}]})");
  Open();
  auto& toggle =
      *world.Instantiate(store->LoadTemplate("prefabs/Switch")).GetComponent<MuteToggle>();
  world.Frame(1.0f / 60);
  EXPECT_FALSE(toggle.IsMuted());
  toggle.Toggle();
  EXPECT_TRUE(manager->Muted());
  EXPECT_EQ(prefs->GetString(MuteToggle::kPrefsKey), "1");
  EXPECT_EQ(manager->PlaySe("CatchPop"), SoundManager::kNoChannel);
  // 40 frames are about 0.67 s, longer than the manager's default music fade of 0.5 s.
  RunFrames(40, 1.0f / 60);  // what played fades out
  EXPECT_FALSE(manager->BgmPlaying());

  // The next start reads the choice back.
  world.DestroyImmediate(toggle.gameObject());
  // Only the switch is new here; the world and its prefs store have lived on since the first one.
  auto& again =
      *world.Instantiate(store->LoadTemplate("prefabs/Switch")).GetComponent<MuteToggle>();
  world.Frame(1.0f / 60);
  EXPECT_TRUE(again.IsMuted());
  again.Toggle();
  EXPECT_EQ(prefs->GetString(MuteToggle::kPrefsKey), "0");
  RunFrames(2, 1.0f / 60);
  EXPECT_TRUE(manager->BgmPlaying());  // the cues start the music again
}

}  // namespace
}  // namespace lump
