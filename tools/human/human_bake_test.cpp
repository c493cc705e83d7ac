#include "tools/human/human_bake.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/render/mesh_file.h"
#include "tools/human/human_model.h"

namespace lump::human {
namespace {

std::string ReadAsset(const std::string& path) {
  std::ifstream in(std::string(LUMP_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The checked-in bake is what the generator and baker make now, byte for
// byte (after a deliberate change: cmake --build build --target baked_human).
TEST(HumanBake, BakingAgainGivesTheCheckedInFiles) {
  Log log;
  auto& lines = static_cast<MemoryLogSink&>(log.AddSink(std::make_unique<MemoryLogSink>()));
  GeneratedFiles files = BakeHuman(log);
  ASSERT_GE(files.size(), 16u);
  for (const auto& [path, bytes] : files)
    EXPECT_TRUE(ReadAsset(path) == bytes) << path << " differs from its fresh bake";
  EXPECT_TRUE(lines.Contains(
      "[AnimatorBaker] Generate - animationClip - name: Walk, duration: 1, frames: 20"));
}

TEST(HumanModel, APersonOfAFewHundredTrianglesOnTheGround) {
  HumanModel model = BuildHumanModel();
  const Mesh& mesh = *model.skin->mesh;
  int triangles = static_cast<int>(mesh.Triangles().size() / 3);
  EXPECT_GE(triangles, 300);
  EXPECT_LE(triangles, 700);
  EXPECT_EQ(mesh.Normals().size(), mesh.Vertices().size());
  EXPECT_EQ(mesh.Tangents().size(), mesh.Vertices().size());
  EXPECT_NEAR(mesh.GetBounds().Min().y, 0, 1e-4f);
  EXPECT_NEAR(mesh.GetBounds().Max().y, 1.77f, 1e-3f);
  EXPECT_TRUE(model.skin->Validate().empty()) << model.skin->Validate();
  EXPECT_EQ(model.poses.size(), 3u);
}

// Each coarser level is fewer of the full mesh's own vertices, each naming
// its twin in UV channel 1, so it plays the full mesh's baked records.
TEST(HumanBake, CoarserLevelsAreSubsetsOfTheFullMeshThatPlayItsRecords) {
  const Mesh full = ReadMeshFile(ReadAsset("baked/Human/Human.mesh"), "Human.mesh");
  int previous = full.VertexCount();
  for (const char* name : {"HumanLod1", "HumanLod2"}) {
    SCOPED_TRACE(name);
    const Mesh level = ReadMeshFile(ReadAsset(std::string("baked/Human/") + name + ".mesh"), name);
    EXPECT_LT(level.VertexCount(), previous * 3 / 4);
    EXPECT_TRUE(level.Validate().empty()) << level.Validate();
    for (int v = 0; v < level.VertexCount(); ++v) {
      const auto twin = static_cast<size_t>(level.Uvs(1)[static_cast<size_t>(v)].x);
      ASSERT_LT(twin, full.Vertices().size());
      EXPECT_EQ(level.Vertices()[static_cast<size_t>(v)], full.Vertices()[twin]);
      EXPECT_EQ(level.Colors()[static_cast<size_t>(v)], full.Colors()[twin]);
    }
    previous = level.VertexCount();
  }
}

}  // namespace
}  // namespace lump::human
