/*
 * Writes a 3 x 3 table, its prefabs and a small scene as JSON, loads them through the asset store
 * and compares what StageManager lays with expected text and wall poses. SetUp runs before each
 * test, so each begins with a newly loaded stage. Tiles and Wall read the results back from the
 * stage's children by name.
 */
#include "stage/stage_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/assets/assets_test_support.h"
#include "stage/stage_types.h"

namespace lump {
namespace {

// A stage of 10 m tiles whose table names each entry's template by its row and
// column, so that a test can see which template went where.
class StageManagerTest : public testing::AssetFolderTest {
 protected:
  void SetUp() override {
    // Registered before loading, because the JSON written below refers to these types by name.
    RegisterStageTypes(registry);
    OpenStore();
    std::string rows;
    for (int r = 0; r < 3; ++r) {
      // The comma goes in front of each row but the first, which keeps the joined text valid JSON.
      rows += r ? ", " : "";
      rows += R"({"StageElements": [)";
      for (int c = 0; c < 3; ++c) {
        // Row 1, entry 2 becomes Tile12, so a mix-up of row and column shows in the name.
        const std::string name = "Tile" + std::to_string(r) + std::to_string(c);
        Write("prefabs/" + name + ".json",
              R"({"name": ")" + name + R"(", "components": [{"type": "StageElement"}]})");
        rows += (c ? ", " : "") + std::string(R"({"prefab": "prefabs/)") + name + R"("})";
      }
      rows += "]}";
    }
    Write("data/Stage.json",
          R"({"type": "StageDataScriptableObject", "StageElements": [)" + rows + "]}");
    // The anchor and the walls are children of the stage object, and the manager's fields refer to
    // them by path. The scene holds no starting tile, so the anchor stays empty until a shell is
    // laid.
    Write("scenes/Stage.json", R"({"objects": [{"name": "Stage", "components": [
        {"type": "StageManager", "_stageDataScriptableObject": {"asset": "data/Stage.json"},
         "_spawnAnchor": {"ref": "Stage/Tiles"}, "_stageSize": 10,
         "_outsideBlockBoundsLeft": {"ref": "Stage/Left"}, "_outsideBlockBoundsBack": {"ref": "Stage/Back"},
         "_outsideBlockBoundsRight": {"ref": "Stage/Right"}, "_outsideBlockBoundsFront": {"ref": "Stage/Front"}}],
      "children": [{"name": "Tiles"}, {"name": "Left"}, {"name": "Back"}, {"name": "Right"},
                   {"name": "Front"}]}]})");
    stage = store->LoadScene("scenes/Stage").front();
    manager = stage->GetComponent<StageManager>();
  }

  // "TileRC at (x, z)" for every tile laid, in the order laid.
  std::vector<std::string> Tiles() const {
    std::vector<std::string> tiles;
    const Transform& anchor = *stage->transform().Find("Tiles");
    // Tiles are parented as they are laid, so the child order stands for the laying order.
    for (int i = 0; i < anchor.ChildCount(); ++i) {
      const Transform& t = anchor.GetChild(i);
      // Six characters cover "Tile" and its two digits; whatever the copy's name has after them is
      // cut off.
      const std::string name = t.gameObject().Name().substr(0, 6);
      // The casts lose nothing here, as tiles sit at whole multiples of 10.
      tiles.push_back(name + " at (" + std::to_string(static_cast<int>(t.LocalPosition().x)) +
                      ", " + std::to_string(static_cast<int>(t.LocalPosition().z)) + ")");
    }
    return tiles;
  }
  Transform& Wall(const char* name) const { return *stage->transform().Find(name); }

  GameObject* stage = nullptr;
  StageManager* manager = nullptr;
};

TEST_F(StageManagerTest, EachShellIsAnLOfTilesFromTheTableClosedByFourWalls) {
  manager->InitializeStage(1);
  EXPECT_TRUE(Tiles().empty()) << "the first tile belongs to the scene";

  // The call before laid nothing, so this one accounts for all eight tiles: 3 x 3 less the scene's
  // own.
  manager->InitializeStage(3);
  EXPECT_EQ(manager->CurrentLevel(), 3);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{
                         // shell 2: row 1 along x, column 1 along z, then the corner
                         "Tile10 at (0, 10)", "Tile01 at (10, 0)", "Tile11 at (10, 10)",
                         // shell 3
                         "Tile20 at (0, 20)", "Tile21 at (10, 20)", "Tile02 at (20, 0)",
                         "Tile12 at (20, 10)", "Tile22 at (20, 20)"}));
  // Walls round a 30 m square from the origin, each stretched along its side.
  const struct {
    const char* wall;
    Vector3 position;
  } walls[] = {
      {"Left", {0, 0, 15}}, {"Back", {15, 0, 30}}, {"Right", {30, 0, 15}}, {"Front", {15, 0, 0}}};
  for (const auto& w : walls) {
    EXPECT_EQ(Wall(w.wall).Position(), w.position) << w.wall;
    EXPECT_EQ(Wall(w.wall).LocalScale(), (Vector3{1, 1, 3})) << w.wall;
  }
}

TEST_F(StageManagerTest, AShellPastTheTableIsReportedAndTheWallsStillFit) {
  manager->InitializeStage(3);
  const size_t laid = Tiles().size();
  // Shell 4 asks for seven tiles and gets none, yet the level still rises, so the right wall
  // belongs at x = 4 x 10 = 40 with its middle at z = 20.
  manager->SpawnAlongEdge(4);
  EXPECT_EQ(Tiles().size(), laid) << "the table has no fourth row or column";
  EXPECT_EQ(Wall("Right").Position(), (Vector3{40, 0, 20}));
  EXPECT_EQ(Wall("Right").LocalScale(), (Vector3{1, 1, 4}));
}

}  // namespace
}  // namespace lump
