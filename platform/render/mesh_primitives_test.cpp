/*
 * Checks the generated primitives and a few rules of Mesh itself. The parameterised tests build a
 * fresh mesh from each PrimitiveCase and compare it with the size listed there, so a new primitive
 * is covered by adding a case to the list. The plain tests pin down exact results: grid counts,
 * facing directions, version changes and refused indices.
 */
#include "platform/render/mesh_primitives.h"

#include <gtest/gtest.h>

#include <functional>

namespace lump {
namespace {

struct PrimitiveCase {
  const char* name;
  // Called inside the test, so the mesh is built when the test runs and not when the cases are
  // registered.
  std::function<Mesh()> make;
  Vector3 size;
};

// GoogleTest finds this by argument type and prints the name in place of the object's raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
  *os << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsWellFormedAndSizedAsDocumented) {
  Mesh m = GetParam().make();
  // ASSERT ends the test here, so the checks below do not go on with an invalid mesh.
  ASSERT_EQ(m.Validate(), "");
  ASSERT_GT(m.Triangles().size(), 0u);
  EXPECT_EQ(m.Normals().size(), m.Vertices().size());
  EXPECT_EQ(m.Tangents().size(), m.Vertices().size());
  EXPECT_EQ(m.UvDimension(0), 2);
  for (size_t i = 0; i < m.Vertices().size(); ++i) {
    EXPECT_NEAR(m.Normals()[i].Magnitude(), 1.0f, 1e-4f) << "vertex " << i;
    Vector4 t = m.Tangents()[i];
    Vector3 t3{t.x, t.y, t.z};
    EXPECT_NEAR(t3.Magnitude(), 1.0f, 1e-4f) << "vertex " << i;
    // A zero dot product means the tangent lies in the surface, at right angles to the normal.
    EXPECT_NEAR(Vector3::Dot(t3, m.Normals()[i]), 0.0f, 1e-4f) << "vertex " << i;
  }
  Vector3 size = m.GetBounds().Size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
  EXPECT_NEAR(m.GetBounds().center.Magnitude(), 0.0f, 1e-4f);
}

// Every triangle must face the way its vertex normals point: the renderer
// culls the other side.
TEST_P(PrimitiveTest, TrianglesFaceAlongTheirNormals) {
  Mesh m = GetParam().make();
  const auto& v = m.Vertices();
  const auto& n = m.Normals();
  const auto& t = m.Triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    // The same cross product and normal sum that the builder orients by, computed here from the
    // finished arrays. Strictly greater than zero also rejects a triangle with no area.
    Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    EXPECT_GT(Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.0f)
        << "triangle " << i / 3;
  }
}

// Flat shapes have a size of 0 along their normal. FinePlane repeats the plane with 64 cells and
// must keep the same 10 x 10 extent.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Cube", [] { return Primitives::Cube(); }, {1, 1, 1}},
                      PrimitiveCase{"Sphere", [] { return Primitives::Sphere(); }, {1, 1, 1}},
                      PrimitiveCase{"Capsule", [] { return Primitives::Capsule(); }, {1, 2, 1}},
                      PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(); }, {1, 2, 1}},
                      PrimitiveCase{"Plane", [] { return Primitives::Plane(); }, {10, 0, 10}},
                      PrimitiveCase{"FinePlane", [] { return Primitives::Plane(64); }, {10, 0, 10}},
                      PrimitiveCase{"Quad", [] { return Primitives::Quad(); }, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveFacing, PlaneCellsSetItsGridNotItsSize) {
  Mesh fine = Primitives::Plane(64);
  EXPECT_EQ(fine.Vertices().size(), 65u * 65u);
  // Exact comparison works because the step 10 / 64 = 0.15625 has an exact float value. The last
  // vertex is the corner where x and z are both largest.
  EXPECT_EQ(fine.Vertices().back(), (Vector3{5, 0, 5}));
}

TEST(PrimitiveFacing, PlaneFacesUpAndQuadFacesMinusZ) {
  EXPECT_EQ(Primitives::Plane().Normals()[0], Vector3::Up());
  EXPECT_EQ(Primitives::Quad().Normals()[0], Vector3::Back());
}

TEST(Mesh, ChangesBumpTheVersionAndBadIndicesAreRefused) {
  Mesh m;
  m.name = "Broken";
  uint64_t v0 = m.Version();
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_GT(m.Version(), v0);
  try {
    // With three vertices the highest valid index is 2, so 3 is the first one past the end.
    m.SetTriangles({0, 1, 3});
    FAIL() << "index past the vertices was accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'Broken'"), std::string::npos) << e.what();
  }
  // Taken in the order 0, 2, 1, these corners face -z, which the recalculated normal must show.
  m.SetTriangles({0, 2, 1});
  m.RecalculateNormals();
  EXPECT_EQ(m.Normals()[0], Vector3::Back());
  // One colour for three vertices is accepted by the setter and reported by Validate.
  m.SetColors({Color::Red()});
  EXPECT_NE(m.Validate().find("colours"), std::string::npos);
}

}  // namespace
}  // namespace lump
