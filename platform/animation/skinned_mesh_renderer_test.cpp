#include "platform/animation/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/animation/skeleton.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_filter.h"

namespace lump {
namespace {

// An arm along +x: the upper bone at the shoulder, the lower bone at the
// elbow 1 further. Vertices at the shoulder side, the elbow (half each) and
// the hand; the character stands at (5, 0, 0) turned 90 degrees about y.
class SkinningTest : public ::testing::Test {
 protected:
  SkinningTest() {
    _skeleton.AddBone({"Upper", -1, {0, 0, 0}});
    _skeleton.AddBone({"Lower", 0, {1, 0, 0}});
    GameObject& character = _world.CreateGameObject("Arm");
    character.transform().SetPosition({5, 0, 0});
    character.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    _bones = _skeleton.CreateBones(_world, character.transform());
    _skin = std::make_shared<SkinnedMesh>();
    _skin->mesh = std::make_shared<Mesh>();
    _skin->mesh->SetVertices({{0.5f, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    _skin->mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    _skin->mesh->SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, -1}});
    _skin->mesh->SetTriangles({0, 1, 2});
    _skin->weights = {{{0, 0, 0, 0}, {1, 0, 0, 0}},
                      {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},
                      {{1, 0, 0, 0}, {1, 0, 0, 0}}};
    _skin->bindPoses = _skeleton.InverseBindPoses();
    _renderer = &character.AddComponent<SkinnedMeshRenderer>();
    _renderer->Setup(_skin, _bones);
  }

  static void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR((got - want).Magnitude(), 0, 1e-5f)
        << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
  }

  World _world;
  Skeleton _skeleton;
  std::vector<Transform*> _bones;
  std::shared_ptr<SkinnedMesh> _skin;
  SkinnedMeshRenderer* _renderer;
};

// The elbow bent 90 degrees about z carries the hand from (2, 0, 0) to
// (1, 1, 0) and turns its normal from +y to -x; the elbow vertex, half on
// each bone, stays at the joint; the shoulder side does not move.
TEST_F(SkinningTest, AnArmBentNinetyDegreesPutsItsVerticesWhereTheMathsSays) {
  _bones[1]->SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
  Mesh posed;
  _renderer->BakeMesh(posed);
  ASSERT_EQ(posed.VertexCount(), 3);
  ExpectNear(posed.Vertices()[0], {0.5f, 0, 0}, "shoulder side");
  ExpectNear(posed.Vertices()[1], {1, 0, 0}, "elbow");
  ExpectNear(posed.Vertices()[2], {1, 1, 0}, "hand");
  ExpectNear(posed.Normals()[2], {-1, 0, 0}, "hand normal");
  Vector4 t = posed.Tangents()[2];
  ExpectNear({t.x, t.y, t.z}, {0, 1, 0}, "hand tangent");
  EXPECT_EQ(t.w, -1);
  EXPECT_EQ(posed.Triangles(), _skin->mesh->Triangles());

  // Bending the shoulder too turns the whole arm: 90 + 90 degrees.
  _bones[0]->SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
  _renderer->BakeMesh(posed);
  ExpectNear(posed.Vertices()[0], {0, 0.5f, 0}, "shoulder side");
  ExpectNear(posed.Vertices()[2], {-1, 1, 0}, "hand");
}

TEST_F(SkinningTest, APreviewShowsThePoseThroughItsMeshFilter) {
  auto& filter = _renderer->gameObject().AddComponent<MeshFilter>();
  _bones[1]->SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
  _world.Frame(0.02f);
  ASSERT_TRUE(filter.SharedMesh());
  ExpectNear(filter.SharedMesh()->Vertices()[2], {1, 1, 0}, "hand");
}

TEST_F(SkinningTest, SkinsThatDoNotFitTheirMeshAreRefused) {
  auto bad = std::make_shared<SkinnedMesh>(*_skin);
  bad->weights[2].bone[0] = 7;
  EXPECT_THROW(_renderer->Setup(bad, _bones), std::invalid_argument);
  bad = std::make_shared<SkinnedMesh>(*_skin);
  bad->weights.pop_back();
  EXPECT_THROW(_renderer->Setup(bad, _bones), std::invalid_argument);
  EXPECT_THROW(_renderer->Setup(_skin, {_bones[0]}), std::invalid_argument);
}

}  // namespace
}  // namespace lump
