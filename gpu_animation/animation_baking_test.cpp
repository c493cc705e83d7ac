/*
 * Checks the bake from skinned character to textures, and two smaller mesh helpers, against
 * numbers small enough to work out by hand. A fixture builds a two-bone arm and a clip that bends
 * its elbow, then runs the baking routine by stepping the world until it reports done. The tests
 * read the raw records first and only then the textures and runtime mesh made from them. Log lines
 * are checked too, through a sink that keeps them in memory.
 */
#include <gtest/gtest.h>

#include "gpu_animation/animator_baker.h"
#include "gpu_animation/bake_skinned_mesh.h"
#include "gpu_animation/vertex_idx_to_uv.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/animation/skinned_mesh_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_filter.h"

namespace lump {
namespace {

// The sizes follow from starting at 1 x 1 and doubling width and height in turn until the area
// holds the pixels. For 33: 2 x 1, 2 x 2, 4 x 2, 4 x 4, 8 x 4 = 32 is one short, so 8 x 8. Zero
// pixels still give a 1 x 1 texture.
TEST(VertexAttributesBaker, TextureSizesDoubleWidthFirst) {
  World world;
  auto& log = static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
  struct Case {
    int pixels, width, height;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {5, 4, 2}, {9, 4, 4}, {33, 8, 8}};
  for (const Case& c : cases) {
    TextureSize s = VertexAttributesBaker::GetTexturePOTRect(c.pixels, world.Log());
    EXPECT_EQ(s.width, c.width) << c.pixels;
    EXPECT_EQ(s.height, c.height) << c.pixels;
  }
  EXPECT_TRUE(log.Contains("info: [VertexAttributesBaker] pixels: 33, width: 8, height: 8"));
}

// A character to bake: an arm of two bones along +x and a skinned mesh whose
// vertex v lies at x = v * spacing, on the upper bone below x = 1 and on
// the lower bone beyond.
class BakeTest : public ::testing::Test {
 protected:
  // With spacing 1 and three vertices, vertex 0 hangs on the upper bone, vertex 1 sits exactly on
  // the elbow and vertex 2 is the hand, both on the lower bone. Each vertex has one bone at full
  // weight, so expected poses need no blending.
  GameObject& MakeCharacter(int vertices, float spacing,
                            std::vector<std::shared_ptr<AnimationClip>> clips) {
    Skeleton skeleton;
    skeleton.AddBone({"Upper", -1, {0, 0, 0}});
    skeleton.AddBone({"Lower", 0, {1, 0, 0}});
    GameObject& root = world.CreateGameObject("Arm");
    auto bones = skeleton.CreateBones(world, root.transform());
    auto skin = std::make_shared<SkinnedMesh>();
    skin->mesh = std::make_shared<Mesh>();
    std::vector<Vector3> positions, normals;
    std::vector<Vector4> tangents;
    std::vector<uint32_t> triangles;
    for (int v = 0; v < vertices; ++v) {
      positions.push_back({v * spacing, 0, 0});
      normals.push_back({0, 1, 0});
      tangents.push_back({1, 0, 0, 1});
      skin->weights.push_back({{v * spacing < 1 ? 0 : 1, 0, 0, 0}, {1, 0, 0, 0}});
      // The indices only need to be valid: they run in vertex order and are padded with vertex 0
      // to whole triangles, so 100 vertices give 102 indices.
      triangles.push_back(static_cast<uint32_t>(v));
    }
    while (triangles.size() % 3) triangles.push_back(0);
    skin->mesh->SetVertices(positions);
    skin->mesh->SetNormals(normals);
    skin->mesh->SetTangents(tangents);
    skin->mesh->SetTriangles(triangles);
    // The inverse bind poses cancel the rest pose, so an unbent arm leaves each vertex at its mesh
    // position.
    skin->bindPoses = skeleton.InverseBindPoses();
    root.AddComponent<SkinnedMeshRenderer>().Setup(skin, bones);
    root.AddComponent<Animator>().SetClips(std::move(clips));
    return root;
  }

  // Rotates the lower bone about z from 0 at the start to `degrees` at `length`, with one key at
  // each end. The track finds its bone by the name "Lower", which must match the skeleton above.
  static std::shared_ptr<AnimationClip> Bend(const char* name, float length, float degrees) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->tracks.push_back({"Lower", {}, {{0, 0, 0, 0}, {length, 0, 0, degrees}}, {}});
    return clip;
  }

  // Drives Generate to its end. The cap of 1000 frames makes a routine that never finishes fail
  // the test instead of hanging it; the longest bake here waits 1 + 20 + 1 + 10 = 32 times. The
  // frame length does not affect the poses, since Generate sets each clip time itself.
  AnimatorBaker& Bake(GameObject& character) {
    auto& baker = character.AddComponent<AnimatorBaker>();
    baker.StartRoutine(baker.Generate());
    for (int frame = 0; frame < 1000 && !baker.IsDone(); ++frame) world.Frame(0.02f);
    EXPECT_TRUE(baker.IsDone());
    return baker;
  }

  World world;
  // Declared after `world` because members are initialised in declaration order and this one needs
  // the world's log. The log owns the sink; the fixture only refers to it.
  MemoryLogSink& log =
      static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
};

TEST_F(BakeTest, ClipsOfOneAndAHalfSecondsGiveTwentyAndTenFramesOfEveryVertex) {
  GameObject& character = MakeCharacter(100, 0.02f, {Bend("Long", 1, 30), Bend("Short", 0.5f, 60)});
  AnimatorBaker& baker = Bake(character);
  const auto& frames = baker.Baker()->Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].AnimationName, "Long");
  EXPECT_EQ(frames[0].Frames, 20);
  EXPECT_EQ(frames[1].Frames, 10);
  // 100 vertices in each of 20 + 10 poses.
  EXPECT_EQ(baker.Baker()->Records().size(), 3000u);
  EXPECT_EQ(baker.TotalFrames(), 30);
  EXPECT_FLOAT_EQ(baker.TotalDuration(), 1.5f);
  for (const char* line :
       {"info: ===== AnimatorBaker Begin Generate ... =====",
        "info: [AnimatorBaker] Generate - animationClip - name: Long, duration: 1, frames: 20",
        "info: [AnimatorBaker] Generate - animationClip - name: Short, duration: 0.5, frames: 10",
        "info: ===== AnimatorBaker End Generate !! ====="})
    EXPECT_TRUE(log.Contains(line)) << line;
}

// Three vertices (x = 0, 1, 2), one clip of 0.1 s bending the elbow from 0
// to 90 degrees about z: at 20 frames per second, frame 0 at 0 s and frame
// 1 at 0.05 s, 45 degrees. By hand: the hand vertex goes from (2, 0, 0) to
// (1 + cos 45, sin 45, 0), its normal from +y to (-sin 45, cos 45, 0).
TEST_F(BakeTest, ATinyArmBakesToTheRecordsWorkedOutByHand) {
  // 0.1 s at the default 20 frames per second makes two poses, at 0 and at half the clip. The full
  // 90 degrees at the clip's end is never sampled.
  GameObject& character = MakeCharacter(3, 1, {Bend("Bend", 0.1f, 90)});
  AnimatorBaker& baker = Bake(character);
  const float h = std::sqrt(0.5f);
  // Records run pose by pose and by vertex within a pose, so record r is vertex r % 3 of frame r /
  // 3. Vertex 1 is the pivot: in frame 1 its position stays put while its normal and tangent turn.
  const VertexAttributes expected[6] = {
      {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
      {{2, 0, 0}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
      {{1, 0, 0}, {-h, h, 0}, {h, h, 0}}, {{1 + h, h, 0}, {-h, h, 0}, {h, h, 0}},
  };
  const auto& records = baker.Baker()->Records();
  ASSERT_EQ(records.size(), 6u);
  auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-5f; };
  for (size_t r = 0; r < 6; ++r) {
    EXPECT_TRUE(near(records[r].Position, expected[r].Position)) << "record " << r;
    EXPECT_TRUE(near(records[r].Normal, expected[r].Normal)) << "record " << r;
    EXPECT_TRUE(near(records[r].Tangent, expected[r].Tangent)) << "record " << r;
  }

  const Mesh& source = *character.GetComponent<SkinnedMeshRenderer>()->SharedMesh()->mesh;
  // FromBaker calls Dispose on the baker's records, so the comparison with them comes first.
  BakedAnimationSet set = BakedAnimationSet::FromBaker(baker, source, world.Log());
  // Six records fit a 4 x 2 texture; record r is texel (r % 4, r / 4), halves.
  EXPECT_EQ(set.data->TextureWidth, 4);
  EXPECT_EQ(set.data->TextureHeight, 2);
  EXPECT_EQ(set.data->VertexCount, 3);
  EXPECT_EQ(set.data->FPS, 20);
  EXPECT_EQ(set.data->TotalFrames, 2);
  EXPECT_FLOAT_EQ(set.data->TotalDuration, 0.1f);
  EXPECT_EQ(set.positionMap->Format(), TextureFormat::RGBA16F);
  // Texel 5 is record 5, the hand in frame 1, and starts at float 20 because each texel has four.
  // The tolerance is wider than for the records since half floats between 1 and 2 are about 0.001
  // apart.
  const float* texel5 = &set.positionMap->Floats()[5 * 4];
  EXPECT_NEAR(texel5[0], 1 + h, 1e-3f);
  EXPECT_NEAR(texel5[1], h, 1e-3f);
  EXPECT_EQ(texel5[3], 1);
  EXPECT_EQ(set.positionMap->Floats()[6 * 4 + 3], 0);  // past the records: transparent black
  // The runtime mesh carries vertex i's index as (i, 0) in UV channel 1.
  ASSERT_EQ(set.runtimeMesh->UvDimension(1), 2);
  EXPECT_EQ(set.runtimeMesh->Uvs(1)[2].x, 2);
  EXPECT_EQ(set.runtimeMesh->Uvs(1)[2].y, 0);
  EXPECT_EQ(set.runtimeMesh->Triangles(), source.Triangles());
}

// Generate gives up before it creates its record store, hence the null Baker(), but still sets its
// done flag, which lets Bake's loop end.
TEST_F(BakeTest, ACharacterWithoutAnimatorOrSkinIsReportedAndBakesNothing) {
  GameObject& bare = world.CreateGameObject("Bare");
  AnimatorBaker& baker = Bake(bare);
  EXPECT_EQ(baker.Baker(), nullptr);
  EXPECT_TRUE(log.Contains("[AnimatorBaker] Generate - Bare needs an Animator"));
}

TEST_F(BakeTest, VertexIndicesGoToTheCentresOfAPowerOfTwoRow) {
  GameObject& go = world.CreateGameObject("Crowd");
  // Kept inactive until the filter has its mesh, so the component finds both in place when it is
  // switched on.
  go.SetActive(false);
  auto shared = std::make_shared<Mesh>();
  shared->SetVertices(std::vector<Vector3>(300));
  auto& filter = go.AddComponent<MeshFilter>();
  filter.SetSharedMesh(shared);
  go.AddComponent<VertexIdxToUv>();
  go.SetActive(true);
  world.Frame(0.02f);
  const Mesh& own = *filter.SharedMesh();
  ASSERT_NE(&own, shared.get());  // the shared mesh is left alone
  EXPECT_EQ(shared->UvDimension(2), 0);
  // 300 vertices round up to a row of 512 texels. The half puts each coordinate at a texel's
  // centre, away from the border with its neighbour: vertex 299 maps to 299.5 / 512, about 0.585.
  for (int i : {0, 1, 299}) EXPECT_FLOAT_EQ(own.Uvs(2)[static_cast<size_t>(i)].x, (i + 0.5f) / 512);
}

TEST_F(BakeTest, APoseSnapshotIsTakenOnceAtTheFirstStepAfterTheDelay) {
  GameObject& character = MakeCharacter(3, 1, {Bend("Bend", 0.1f, 90)});
  // Switched off so that no clip moves the arm while the snapshot is tested.
  character.GetComponent<Animator>()->SetEnabled(false);
  GameObject& holder = world.CreateGameObject("Snapshot");
  holder.SetActive(false);
  auto& snapshot = holder.AddComponent<BakeSkinnedMesh>();
  // Fills the private references by their reflected names. Fields it does not recognise keep their
  // defaults, so the delay stays 0.
  struct Setter : FieldVisitor {
    SkinnedMeshRenderer* skinned;
    MeshFilter* filter;
    void Visit(const char* name, const FieldValue& f) override {
      if (std::string(name) == "_skinnedMeshRenderer") f.As<Ref<SkinnedMeshRenderer>>() = skinned;
      if (std::string(name) == "_meshFilter") f.As<Ref<MeshFilter>>() = filter;
    }
  } setter;
  setter.skinned = character.GetComponent<SkinnedMeshRenderer>();
  auto& own = holder.AddComponent<MeshFilter>();
  setter.filter = &own;
  snapshot.Reflect(setter);
  holder.SetActive(true);
  // Activation alone bakes nothing: even with a delay of 0, fixed time must have moved past the
  // start.
  EXPECT_FALSE(snapshot.HasBaked());
  world.Frame(0.02f);
  ASSERT_TRUE(snapshot.HasBaked());
  // Holding this pointer keeps the first mesh alive, so a second bake could not reuse its address
  // and pass the comparison below.
  std::shared_ptr<Mesh> first = own.SharedMesh();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->VertexCount(), 3);
  world.Frame(0.02f);
  EXPECT_EQ(own.SharedMesh(), first);  // never again
}

}  // namespace
}  // namespace lump
