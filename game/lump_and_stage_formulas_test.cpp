// The growth, capacity and stage-shell formulas, on the shipped lump
// (scale 3 + 0.75 a level, capacity 10 + 5 a level) and stage (tiles of 50).
#include <gtest/gtest.h>

#include "game/level_test_world.h"
#include "platform/camera_rig/target_group.h"

namespace lump {
namespace {

using testing::LevelTestWorld;

TEST(LumpFormulas, GrowthAndCapacityByLevel) {
  struct Case {
    int level;
    float scale;
    int capacity;
    float textScale;  // max(1.3 + 0.45 (scale - 1), 1)
  };
  // Level 1 is the base, so growth counts levels above it: level 5 gives scale 3 + 0.75 x 4 = 6,
  // capacity 10 + 5 x 4 = 30 and text scale 1.3 + 0.45 x 5 = 3.55.
  const Case cases[] = {{1, 3, 10, 2.2f}, {2, 3.75f, 15, 2.5375f}, {5, 6, 30, 3.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LevelTestWorld game;
    Player& player = game.Player();
    player.SizeUp(c.level);
    player.UpdateCatchableVictimCount(c.level);
    // Capacity is checked before any step because it changes at once; the scale needs the 4
    // seconds of frames below to settle.
    EXPECT_EQ(player.MaxCatchableCount(), c.capacity);
    game.Step(200);  // the size chaser closes in on its target
    EXPECT_NEAR(player.CurrentScale().x, c.scale, 1e-3f);
    const Transform& lump = player.transform();
    EXPECT_NEAR(lump.Find("Core")->LocalScale().y, c.scale, 1e-3f);
    EXPECT_NEAR(lump.Find("CatchCount")->LocalScale().x, c.textScale, 1e-3f);
    // The camera framing: authored radius 3 + size rate x 2.
    auto& group = *lump.Find("CameraRig")->gameObject().GetComponent<TargetGroup>();
    EXPECT_FLOAT_EQ(group.Members()[0].radius, 3 + c.scale / 3 * 2);
  }
}

TEST(StageFormulas, ShellsAndWalls) {
  struct Case {
    const char* name;
    int initializeTo;  // InitializeStage(n); 0 for SpawnAlongEdge(1) instead
    int tilesAdded;
    float side;  // the walled square's side afterwards
  };
  // Going to n shells adds n x n - 1 tiles to the one already there: three shells add 3 + 5 = 8,
  // for a side of 3 x 50 = 150.
  const Case cases[] = {
      {"three shells", 3, 8, 150},
      {"level 1 changes nothing", 1, 0, 50},
      {"level 0 changes nothing", -1, 0, 50},
      {"shell 1 alone is the corner tile", 0, 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelTestWorld game;
    StageManager& stage = *game.Level().GetStageManager();
    const Transform& root = stage.transform();
    const int before = root.Find("Tiles")->ChildCount();
    // Zero is taken as the marker for SpawnAlongEdge, so the level 0 case is written as -1 and
    // turned back into 0 here. SpawnAlongEdge(1) adds a tile but leaves the walls at 50.
    if (c.initializeTo == 0)
      stage.SpawnAlongEdge(1);
    else
      stage.InitializeStage(c.initializeTo < 0 ? 0 : c.initializeTo);
    EXPECT_EQ(root.Find("Tiles")->ChildCount() - before, c.tilesAdded);
    // Walls stretch by the side in tiles and sit at the middle of their edge: for 150, n is 3 and
    // h is 75.
    const float n = c.side / 50, h = c.side / 2;
    EXPECT_EQ(root.Find("WallLeft")->LocalScale(), (Vector3{1, 1, n}));
    EXPECT_EQ(root.Find("WallLeft")->Position(), (Vector3{0, 0, h}));
    EXPECT_EQ(root.Find("WallBack")->Position(), (Vector3{h, 0, c.side}));
    EXPECT_EQ(root.Find("WallRight")->Position(), (Vector3{c.side, 0, h}));
    EXPECT_EQ(root.Find("WallFront")->Position(), (Vector3{h, 0, 0}));
    if (c.initializeTo == 3) {
      // The eighth added tile is the last one, so this also pins the order of spawning: the outer
      // shell's far corner comes at the end.
      const Transform& corner = root.Find("Tiles")->GetChild(before + 7);
      EXPECT_EQ(corner.LocalPosition(), (Vector3{100, 0, 100}));
    }
  }
}

}  // namespace
}  // namespace lump
