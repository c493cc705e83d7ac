// The prop models: each stands on the ground at its stated size, faces
// outward, and the checked-in meshes are what the generator makes now.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/render/mesh_file.h"
#include "tools/props/prop_mesh_builder.h"
#include "tools/props/prop_models.h"

namespace lump::props {
namespace {

// Takes the vertex normals as the measure of outward and checks the winding against them, over a
// tilted box, a cut cone, a full cone and a flattened sphere.
TEST(PropMeshBuilder, FacesWindClockwiseSeenFromOutside) {
  PropMeshBuilder b;
  b.Box({0, 0.5f, 0}, {1, 1, 1}, Paint(), 30, 10);
  b.Frustum({3, 0, 0}, 0.5f, 0.2f, 1, 8, Paint());
  b.Frustum({6, 0, 0}, 0.5f, 0, 1, 8, Paint());
  b.Sphere({9, 1, 0}, {1, 0.5f, 1}, 8, 5, Paint());
  const Mesh mesh = b.Build();
  const auto& p = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& t = mesh.Triangles();
  ASSERT_EQ(t.size() % 3, 0u);
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 face = Vector3::Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
    const Vector3 normals = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
    // Strictly above 0, so a triangle with no area fails as well as one wound the wrong way.
    EXPECT_GT(Vector3::Dot(face, normals), 0.0f) << "triangle " << i / 3;
  }
  // The tolerance leaves room for snapping, which moves each component by at most 1/32768, or
  // about 0.00005 in length overall.
  for (const Vector3& normal : n) EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-4f);
}

TEST(PropModels, EachStandsOnTheGroundAtItsSize) {
  // Height in metres; the props the lump catches stay under its first size (3 m).
  const std::map<std::string, float> heights = {
      {"Tree", 2.5f},     {"PineTree", 3.4f},     {"PalmTree", 3.7f},     {"BeachChair", 0.9f},
      {"Umbrella", 2.3f}, {"LampPost", 2.65f},    {"MarketStall", 2.35f}, {"Container", 2.65f},
      {"Boat", 1.3f},     {"TrafficCone", 0.75f}, {"Snowman", 1.83f},     {"ParkBench", 0.9f}};
  const std::vector<PropModel> models = AllPropModels();
  // Together with the name lookup below, this makes a new model fail until it has a height here.
  ASSERT_EQ(models.size(), heights.size());
  for (const PropModel& model : models) {
    SCOPED_TRACE(model.name);
    ASSERT_TRUE(heights.count(model.name));
    const Bounds bounds = model.mesh.GetBounds();
    EXPECT_NEAR(bounds.Min().y, 0.0f, 0.01f);
    // The looser 12 cm allows for rounded heights: a TrafficCone passes from 0.63 to 0.87.
    EXPECT_NEAR(bounds.Max().y, heights.at(model.name), 0.12f);
    EXPECT_EQ(model.mesh.Colors().size(), model.mesh.Vertices().size());
  }
}

// Fails when a model or the mesh format changes and the stored files haven't been remade.
TEST(PropModels, TheCheckedInMeshesAreTheGeneratorsOutput) {
  for (const PropModel& model : AllPropModels()) {
    SCOPED_TRACE(model.name + " (cmake --build build --target prop_meshes remakes it)");
    std::ifstream in(std::string(LUMP_SOURCE_DIR) + "/assets/meshes/props/" + model.name + ".mesh",
                     std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
    EXPECT_TRUE(bytes.str() == WriteMeshFile(model.mesh));
  }
}

}  // namespace
}  // namespace lump::props
