// The result screen: the pop of a result image, the hold of each sequence
// and the one-step retry click.
#include "game_flow/ui_manager.h"
#include "game_flow/level_result_ui_animation.h"

#include <gtest/gtest.h>

#include "game_flow/game_flow_types.h"
#include "platform/assets/assets_test_support.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_types.h"

namespace lump {
namespace {

// Loads the result screen from a scene written as JSON, so the references between its objects are
// given as paths. The scene sets neither hold duration, which leaves UIManager's own defaults in
// force for the timing checks below.
class UIManagerTest : public testing::AssetFolderTest {
 protected:
  // The types are registered before the scene is loaded because its JSON names each component by
  // type string.
  void SetUp() override {
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterGameFlowTypes(registry);
    Write("scenes/Result.json", R"({"objects": [{"name": "Screen", "components": [
        {"type": "UIManager", "_completedLevelAnimation": {"ref": "Screen/Completed"},
         "_failedLevelAnimation": {"ref": "Screen/Failed"}, "_retryButton": {"ref": "Screen/Retry"}}],
      "children": [
        {"name": "Completed", "components": [{"type": "LevelResultUIAnimation",
           "levelCompleteImg": {"ref": "Screen/Completed/Image"}}],
         "children": [{"name": "Image", "components": [{"type": "UiImage"}]}]},
        {"name": "Failed", "components": [{"type": "LevelResultUIAnimation",
           "levelCompleteImg": {"ref": "Screen/Failed/Image"}}],
         "children": [{"name": "Image", "components": [{"type": "UiImage"}]}]},
        {"name": "Retry", "components": [{"type": "UiImage"}, {"type": "Button"}]}]}]})");
    OpenStore();
    store->LoadScene("scenes/Result");
    ui = world.FindObjectOfType<UIManager>();
  }
  // Every frame lasts exactly one fixed step, so n frames advance the world by n fixed steps of
  // time.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(world.Time().FixedDeltaTime());
  }
  // The path is relative to the screen's own transform: "Failed" looks up "Failed/Image". A name
  // that the scene lacks would dereference null here.
  GameObject& Image(const char* which) {
    return ui->transform().Find(std::string(which) + "/Image")->gameObject();
  }
  LevelResultUIAnimation& Animation(const char* which) {
    return *ui->transform().Find(which)->gameObject().GetComponent<LevelResultUIAnimation>();
  }

  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, ResultImagePopsUpAndBackWithTheDefaultEdges) {
  const LevelResultUIAnimation& pop = Animation("Completed");
  // The pop is symmetric about its peak at 0.25: 0.1 and 0.4 both give 1.75. At or beyond either
  // end, 0 and 0.5, the scale rests at 1, however far out the time lies.
  const struct {
    double t;
    float scale;
  } cases[] = {{-1e300, 1}, {0, 1}, {0.1, 1.75f}, {0.25, 2}, {0.4, 1.75f}, {0.5, 1}, {3, 1}};
  for (const auto& c : cases) EXPECT_NEAR(pop.ScaleAt(c.t), c.scale, 1e-5f) << c.t;
  EXPECT_FLOAT_EQ(pop.ScaleAt(-std::numeric_limits<double>::infinity()), 1);
}

TEST_F(UIManagerTest, EachSequenceShowsItsImageForItsHold) {
  EXPECT_FALSE(Image("Completed").ActiveSelf());
  EXPECT_FALSE(Image("Failed").ActiveSelf());
  // Runs a routine to its end and returns the game time it took. The wrapper has no captures and
  // takes the routine and flag as parameters, because parameters live in the coroutine's frame
  // while captures would die with the temporary lambda.
  const auto holdOf = [&](Routine routine) {
    bool done = false;
    const double start = world.Time().GameTime();
    ui->StartRoutine([](Routine r, bool& d) -> Routine {
      co_await std::move(r);
      d = true;
    }(std::move(routine), done));
    while (!done) Step();
    return world.Time().GameTime() - start;
  };
  // The clock is read only between whole steps, so the measured hold can differ from the
  // configured one by part of a step.
  EXPECT_NEAR(holdOf(ui->CompletedLevel()), 2.5, 0.021);
  EXPECT_TRUE(Image("Completed").ActiveSelf());
  EXPECT_FALSE(Image("Failed").ActiveSelf());
  EXPECT_NEAR(holdOf(ui->FailedLevel()), 2.0, 0.021);
  EXPECT_TRUE(Image("Failed").ActiveSelf()) << "the images stay until the next level starts";
  ui->Initialize();
  EXPECT_FALSE(Image("Completed").ActiveSelf());
  EXPECT_FALSE(Animation("Completed").IsPlayingAnim());
}

TEST_F(UIManagerTest, RetryClickIsReportedForOneFixedStep) {
  Button& retry = *ui->transform().Find("Retry")->gameObject().GetComponent<Button>();
  Step();
  // Both clicks land before the next fixed step and must merge into one report, which is why the
  // step after that one already reads false.
  retry.OnClick().Raise();
  retry.OnClick().Raise();  // two clicks in one frame
  Step();
  EXPECT_TRUE(ui->IsClickedRetryButton());
  Step();
  EXPECT_FALSE(ui->IsClickedRetryButton()) << "consumed, whether anyone acted on it or not";
  retry.OnClick().Raise();
  Step();
  EXPECT_TRUE(ui->IsClickedRetryButton()) << "a later click counts again";
}

}  // namespace
}  // namespace lump
