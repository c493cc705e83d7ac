/*
 * Pins down the step arithmetic of the value chasers and the edge rules of FlagWatcher.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/flag_watcher.h"
#include "foundation/target_value_chaser.h"

namespace lump {
namespace {

TEST(TargetValueChaser, CoversAFixedFractionOfTheRemainingDistancePerStep) {
  // Each step covers half of what is left: 0 to 5, then 2.5 more, then 1.25 more. These values are
  // exact in binary, so plain equality works.
  TargetValueChaserV1 chaser(10, 0.5f, 0);
  std::vector<float> values;
  for (int i = 0; i < 3; ++i) {
    chaser.Update();
    values.push_back(chaser.GetCurrentValue());
  }
  EXPECT_EQ(values, (std::vector<float>{5, 7.5f, 8.75f}));

  TargetValueChaserV3 vector({2, -4, 8}, 0.5f, {});
  vector.Update();
  EXPECT_EQ(vector.GetCurrentValue(), (Vector3{1, -2, 4}));
  // For x the value is 1 and the target 2, so the step gives 1 + (2 - 1) * 3 = 4.
  vector.SetDeltaMultiplier(3);
  vector.Update();
  EXPECT_EQ(vector.GetCurrentValue(), (Vector3{4, -8, 16})) << "above 1 overshoots";
  // Sync has to move the target as well as the value, or the next update would leave (1, 1, 1).
  vector.Sync({1, 1, 1});
  vector.Update();
  EXPECT_EQ(vector.GetCurrentValue(), (Vector3{1, 1, 1}));

  TargetValueChaserV2 plane;
  EXPECT_EQ(plane.GetTargetValue(), Vector2{});
  plane.SetTargetValue({200, 0});
  plane.Update();
  EXPECT_FLOAT_EQ(plane.GetCurrentValue().x, 1) << "the default multiplier is 0.005";
}

TEST(FlagWatcher, ReportsRisingOrAnyEdges) {
  struct Case {
    bool isOnlyTrue;
    std::vector<bool> flagged;
  };
  const std::vector<bool> fed = {true, true, false, true};
  // The repeated true is no edge in either mode, and the drop to false counts only when isOnlyTrue
  // is off.
  for (const Case& c :
       {Case{true, {true, false, false, true}}, Case{false, {true, false, true, true}}}) {
    FlagWatcher watcher(false, c.isOnlyTrue);
    std::vector<bool> flagged;
    for (bool f : fed) {
      watcher.Watch(f);
      flagged.push_back(watcher.IsFlagged());
    }
    EXPECT_EQ(flagged, c.flagged) << "isOnlyTrue " << c.isOnlyTrue;
  }
}

TEST(FlagWatcher, SetValueAndInitProduceNoEdge) {
  FlagWatcher watcher(false, false);
  watcher.Watch(true);
  watcher.SetValue(false);
  EXPECT_FALSE(watcher.IsFlagged());
  // SetValue also reset the previous flag, so another false is no change.
  watcher.Watch(false);
  EXPECT_FALSE(watcher.IsFlagged());
  watcher.Watch(true);
  watcher.Init();
  EXPECT_FALSE(watcher.IsFlagged());
  EXPECT_FALSE(watcher.CurrentFlag());
}

}  // namespace
}  // namespace lump
