/*
 * Tests clips from file to sampled pose. The fixture registers the animation types before it opens
 * the store, and each test writes JSON, loads it by path and checks either the pose or the error
 * text.
 */
#include "platform/animation/animation_clip.h"

#include <gtest/gtest.h>

#include "platform/animation/animation_types.h"
#include "platform/assets/assets_test_support.h"

namespace lump {
namespace {

class AnimationClipTest : public testing::AssetFolderTest {
 protected:
  AnimationClipTest() {
    RegisterAnimationTypes(registry);
    OpenStore();
  }
};

TEST_F(AnimationClipTest, KeysInterpolateAndTimeWrapsOrHolds) {
  Write("clips/Swing.json", R"({"type": "AnimationClip", "name": "Swing", "length": 2,
      "loop": true, "tracks": [{"bone": "Arm",
        "positions": [[0, 0, 0, 0], [1, 2, 0, 0], [2, 0, 0, 0]],
        "rotations": [[0, 0, 0, 0], [1, 0, 90, 0]]}]})");
  auto clip = store->Load<AnimationClip>("clips/Swing");
  // Position x runs 0, 2, 0 at times 0, 1, 2, so time 0.5 gives 1. Time -0.5 wraps to 1.5 and
  // gives 1 again, while the yaw, whose last key is at 1, stays at 90.
  struct Case {
    bool loop;
    float time, x, yawDegrees;
  } cases[] = {
      {true, 0.5f, 1, 45},  {true, 1, 2, 90},     {true, 2.5f, 1, 45},  // wraps past the length
      {true, -0.5f, 1, 90}, {false, 2.5f, 0, 90}, {false, -1, 0, 0},    // holds the ends
  };
  for (const Case& c : cases) {
    clip->loop = c.loop;
    BonePose pose = clip->Sample(clip->tracks[0], c.time);
    ASSERT_TRUE(pose.hasPosition && pose.hasRotation && !pose.hasScale);
    EXPECT_NEAR(pose.position.x, c.x, 1e-5f) << c.time << " loop " << c.loop;
    // The angle between the two rotations is compared, since different Euler triples can describe
    // the same rotation.
    float angle = Quaternion::Angle(pose.rotation, Quaternion::Euler(0, c.yawDegrees, 0));
    EXPECT_NEAR(angle, 0, 0.05f) << c.time << " loop " << c.loop;
  }
}

TEST_F(AnimationClipTest, BrokenClipFilesAreErrorsNamingTheFileAndWhat) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"type": "AnimationClip", "length": -1})", "length"},
      {R"({"type": "AnimationClip", "tracks": [{"bone": "A", "scales": [[1, 1, 1, 1], [0, 1, 1, 1]]}]})",
       "track 0 ('A') scale key 1 comes before"},
      {R"({"type": "AnimationClip", "tracks": [{"positions": []}]})", "names no bone"},
      {R"({"type": "AnimationClip", "speed": 2})", "speed"},
      {R"({"type": "AnimationClip", "tracks": [{"bone": "A", "rotations": [[0, 1]]}]})",
       "rotations"},
  };
  // The length, key order and bone name cases read well and fail in Validate; the unknown "speed"
  // and the two-number key already fail while the fields are read.
  for (const Case& c : cases) {
    Write("clips/Bad.json", c.json);
    // All cases share one path, so the store must drop what it holds for it before the new text is
    // loaded.
    store->Unload("clips/Bad.json");
    std::string error = AssetLoadError("clips/Bad.json");
    EXPECT_NE(error.find("clips/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lump
