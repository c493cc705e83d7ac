/*
 * Checks the sea in a loaded scene, reading the colours and the rate back from the renderer's
 * property block instead of the controller's getters, so a value that never reached the renderer
 * fails. Time moves only through Steps, at 0.125 s a step, so the 1 s cross-fade takes exactly
 * eight steps and its rates can be stated in advance.
 */
#include "presentation/polygon_sea_controller.h"

#include <gtest/gtest.h>

#include "presentation/presentation_test_support.h"

namespace lump {
namespace {

const Color kCalm{0.1f, 0.4f, 0.8f, 1}, kDusk{0.5f, 0.2f, 0.6f, 1}, kToxic{0.2f, 0.8f, 0.3f, 1};

class PolygonSeaTest : public testing::PresentationTest {
 protected:
  void SetUp() override {
    LoadScene(R"({"name": "Boat", "position": [0, 0, 5]},
      {"name": "Sea", "position": [3, -1, 20], "components": [
        {"type": "MeshRenderer"},
        {"type": "PolygonSeaController", "_seaRenderer": {"ref": "Sea#MeshRenderer"},
         "_offsetTarget": {"ref": "Boat"}, "_transitionDuration": 1}]})");
  }
  PolygonSeaController& Sea() { return Get<PolygonSeaController>("Sea"); }
  // What the shader is handed.
  MaterialPropertyBlock Block() {
    MaterialPropertyBlock b;
    Get<MeshRenderer>("Sea").GetPropertyBlock(b);
    return b;
  }
  float Rate() { return Block().GetFloat("_TransitionRate"); }
  void ExpectColors(Color before, Color current) {
    EXPECT_EQ(Block().GetColor("_BeforeBaseColor"), before);
    EXPECT_EQ(Block().GetColor("_BaseColor"), current);
  }
};

TEST_F(PolygonSeaTest, FirstColourShowsAtOnceTheNextCrossFadesOverTheDuration) {
  Steps(1);
  Sea().SetBaseColor(kCalm);
  EXPECT_EQ(Rate(), 1);
  ExpectColors(Color::White(), kCalm);
  Steps(4);
  EXPECT_EQ(Rate(), 1) << "the first change starts no timer";

  Sea().SetBaseColor(kDusk);
  EXPECT_EQ(Rate(), 0);
  ExpectColors(kCalm, kDusk);
  Steps(4);  // half of the 1 s cross-fade
  EXPECT_FLOAT_EQ(Rate(), 0.5f);
  // Seven steps of 0.125 s have then passed, hence 0.875; the eighth completes the fade.
  Steps(3);
  EXPECT_FLOAT_EQ(Rate(), 0.875f);
  Steps(1);
  EXPECT_EQ(Rate(), 1) << "ends at exactly 1";
  Steps(3);
  EXPECT_EQ(Rate(), 1);
}

TEST_F(PolygonSeaTest, AChangeDuringACrossFadeRestartsFromTheColourItWasHeadingTo) {
  Sea().SetBaseColor(kCalm);
  // No step runs between these two changes, yet the second already starts a fade, from kCalm.
  Sea().SetBaseColor(kDusk);
  Steps(3);
  ASSERT_GT(Rate(), 0);
  Sea().SetBaseColor(kToxic);
  EXPECT_EQ(Rate(), 0);
  ExpectColors(kDusk, kToxic);
  // A full eight steps again: the three before the change do not count.
  Steps(8);
  EXPECT_EQ(Rate(), 1);
}

TEST_F(PolygonSeaTest, FollowsTheTargetAlongZOnlyAtTheOffsetMeasuredAtCreation) {
  Find("Boat").transform().SetPosition({7, 3, 12});
  Steps(1);
  Vector3 p = Find("Sea").transform().Position();
  // The boat's new x of 7 and y of 3 leave no trace.
  EXPECT_EQ(p, (Vector3{3, -1, 27}));
}

}  // namespace
}  // namespace lump
