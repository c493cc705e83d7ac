// The shipped level list: every level's authored tiles are what its own stage
// data builds shell by shell, the crowds rise level by level up to the ten
// thousand of the last, and each lump starts in sight of its cash-in pad.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/level_test_world.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "stage/stage_manager.h"

namespace lump {
namespace {

using testing::LevelTestWorld;

// Opens a file by its path under the shipped assets folder. A missing file is recorded as a
// failure without stopping the test, and parsing runs with exceptions off, so bad JSON comes back
// as a discarded value instead of throwing.
nlohmann::json Asset(const std::string& path) {
  std::ifstream in(std::string(LUMP_SOURCE_DIR) + "/assets/" + path);
  EXPECT_TRUE(in) << path;
  return nlohmann::json::parse(in, nullptr, false);
}

// Returns the level files in play order, which the crowd test relies on when it compares each
// level with the one before. The list stores prefab paths without an extension, so ".json" is
// added here.
std::vector<std::string> LevelFiles() {
  std::vector<std::string> files;
  const nlohmann::json list = Asset("data/LevelList.json");
  for (const auto& entry : list["Levels"])
    files.push_back(entry["prefab"].get<std::string>() + ".json");
  return files;
}

// What a tile is made of: each drawn part's name, place and material.
std::string Signature(const Transform& tile) {
  std::vector<MeshRenderer*> renderers;
  tile.gameObject().GetComponentsInChildren(renderers);
  std::string out;
  // The parts are joined in the order the search finds them, so two tiles match only if their
  // parts also come in the same order. Height is left out of the text.
  for (const MeshRenderer* r : renderers) {
    const Vector3 p = r->transform().LocalPosition();
    out += r->gameObject().Name() + "@" + std::to_string(p.x) + "," + std::to_string(p.z) + ":" +
           (r->SharedMaterial() ? r->SharedMaterial()->AssetPath() : "none") + ";";
  }
  return out;
}

// Names a tile's place by its x and z rounded to whole units, so a position of 2.0001 and one of 2
// give the same key despite float noise.
std::string Key(Vector3 p) {
  return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.z));
}

TEST(ShippedLevels, EachLevelsTilesAreItsStageDataShells) {
  const int count = static_cast<int>(LevelFiles().size());
  ASSERT_GE(count, 6);
  std::set<std::string> shapes;
  for (int index = 0; index < count; ++index) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    LevelTestWorld game({}, index);
    StageManager& stage = *game.Level().GetStageManager();
    Transform& tiles = *stage.transform().Find("Tiles");
    const int authored = tiles.ChildCount();
    // The side of the square is recovered from the tile count: 49 tiles give n = 7, while 50 also
    // round to 7 and then fail the check, as 7 * 7 is not 50.
    const int n = static_cast<int>(std::lround(std::sqrt(authored)));
    ASSERT_EQ(n * n, authored) << "a square of cells";
    std::map<std::string, std::string> byPlace;
    std::string shape;
    for (int i = 0; i < authored; ++i) {
      // The authored tiles are recorded before any shell is spawned, because the built ones are
      // added under the same parent.
      byPlace[Key(tiles.GetChild(i).LocalPosition())] = Signature(tiles.GetChild(i));
      // One letter per tile in child order, so levels with the same pattern of water and land give
      // the same string and count once in the set.
      shape += Signature(tiles.GetChild(i)).find("Water") != std::string::npos ? 'W' : 'L';
    }
    shapes.insert(shape);
    const Vector3 wallBack = stage.transform().Find("WallBack")->Position();
    // The shells from 1 to n must together add exactly as many tiles as were authored: for n = 7,
    // 49 more, making 98. The built ones then sit at the child indices from 49 on.
    for (int shell = 1; shell <= n; ++shell) stage.SpawnAlongEdge(shell);
    ASSERT_EQ(tiles.ChildCount(), 2 * authored);
    for (int i = authored; i < 2 * authored; ++i) {
      const Transform& built = tiles.GetChild(i);
      // A place with no authored tile looks up as an empty string, so a drawn tile built there
      // fails the comparison too.
      EXPECT_EQ(byPlace[Key(built.LocalPosition())], Signature(built))
          << "tile at " << Key(built.LocalPosition());
    }
    EXPECT_EQ(stage.transform().Find("WallBack")->Position(), wallBack) << "walls fit the stage";
  }
  EXPECT_GE(shapes.size(), 5u) << "the levels differ in shape";
}

TEST(ShippedLevels, CrowdsRiseToTenThousandAndEachLevelHasItsOwnContent) {
  int humansBefore = 0;
  std::set<std::string> prices, stages, dressings;
  const std::vector<std::string> files = LevelFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    const nlohmann::json level = Asset(files[i]);
    prices.insert(level["components"][0]["_pricesSheetScriptableObject"]["asset"]);
    Vector3 lump{}, income{};
    for (const auto& child : level["children"]) {
      const std::string prefab = child.value("prefab", "");
      // Height is set to zero, so the distance between lump and pad is measured along the ground.
      auto at = [&] { return Vector3{child["position"][0], 0, child["position"][2]}; };
      if (prefab == "prefabs/player/Lump") lump = at();
      if (prefab == "prefabs/level/IncomeArea") income = at();
      if (prefab.find("Dressing") != std::string::npos) dressings.insert(prefab);
      if (child.value("name", "") == "Stage")
        stages.insert(child["components"][0]["_stageDataScriptableObject"]["asset"]);
      if (child.value("name", "") != "Crowd") continue;
      const nlohmann::json crowd =
          Asset(child["components"][0]["_crowdDataScriptableObject"]["asset"]);
      const int humans = crowd["CrowdRespawnInfos"][0]["MaxCrowdCount"];
      // The rise is strict: a level with the same crowd as the one before fails. Starting from 0
      // also makes the first level need at least one human.
      EXPECT_GT(humans, humansBefore);
      humansBefore = humans;
    }
    EXPECT_LT((income - lump).Magnitude(), 16.0f) << "the pad is in view at the start";
  }
  // After the loop this holds the last level's crowd.
  EXPECT_EQ(humansBefore, 10000);
  // The sets drop duplicates, so two levels sharing one price sheet leave the set smaller than the
  // list.
  EXPECT_EQ(prices.size(), files.size());
  EXPECT_EQ(dressings.size(), files.size());
  EXPECT_EQ(stages.size(), files.size());
}

}  // namespace
}  // namespace lump
