/*
 * Runs the kill area's ragdoll in a small physics scene, using the shipped ragdoll prefab with its
 * meshes, materials and shaders. The fixture builds ground, a pond trigger and a kinematic human;
 * the tests move that human into the pond by hand and step the world. One test follows a single
 * ragdoll from launch to removal, the other checks the limit on how many exist at once.
 */
#include "game/kill_area_ragdoll.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/physics_events/physics_events_types.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/skeleton.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "presentation/presentation_test_support.h"
#include "victims/victim_human.h"
#include "victims/victims_types.h"

namespace lump {
namespace {

// Reads an asset from the source tree as text. A missing file gives an empty string here, so the
// failure shows up later, when the asset is used.
std::string Shipped(const std::string& path) {
  std::ifstream in(LUMP_SOURCE_DIR "/assets/" + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KillAreaRagdollTest : public testing::PresentationTest {
 protected:
  // The physics world and the component types have to be in place before LoadScene, which names
  // those types in its text.
  void SetUp() override {
    world.Time().SetFixedDeltaTime(0.02f);  // the game's step: bones this small need it
    world.Install(std::make_unique<PhysicsWorld>(world));
    RegisterPhysicsTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterPhysicsEventsTypes(registry);
    RegisterVictimsTypes(registry);
    registry.RegisterComponent<KillAreaRagdoll>();
    // The shipped ragdoll with what it is drawn with.
    for (const char* file :
         {"prefabs/presentation/RagdollHuman.json", "meshes/Capsule.json", "meshes/Sphere.json",
          "meshes/Cube.json", "materials/presentation/Skin.json",
          "materials/presentation/Shirt.json", "materials/presentation/Trousers.json",
          "materials/presentation/Hair.json", "shaders/lit.vert", "shaders/lit.frag"})
      Write(file, Shipped(file));
    // The ground's top is at y = 0 and the pond spans x from 6 to 14, so the walker at x = 4
    // starts outside and x = 7 is inside. Nothing in this scene removes the victim, which lets a
    // test send the same walker in again.
    LoadScene(R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [60, 1, 60]}]},
      {"name": "Pond", "position": [10, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 8]},
        {"type": "CollisionEventHandlersBroadcast"}],
       "children": [{"name": "Splash", "components": [{"type": "KillAreaRagdoll",
         "_ragdollPrefab": {"prefab": "prefabs/presentation/RagdollHuman"},
         "_restSeconds": 6, "_maxRagdolls": 2}]}]},
      {"name": "Walker", "tag": "VictimHuman", "position": [4, 1, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider", "radius": 0.3},
        {"type": "VictimHuman"}]})");
  }
  // Looks the ragdoll up by name under the splash object, or gives null if there is none. With
  // several present the name does not tell them apart.
  GameObject* Ragdoll() {
    Transform* t = Find("Pond/Splash").transform().Find("RagdollHuman");
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(KillAreaRagdollTest, AHumanWalkingInIsFlungOutAsARagdollThatComesToRestAndGoes) {
  Steps(1);
  EXPECT_EQ(Ragdoll(), nullptr);
  Find("Walker").transform().SetPosition({7, 1, 0});  // into the pond
  Steps(1);
  ASSERT_NE(Ragdoll(), nullptr);
  auto& controller = *Ragdoll()->GetComponent<RagdollController>();
  EXPECT_TRUE(controller.IsRagdoll());
  EXPECT_EQ(controller.Rigidbodies().size(), 11u);
  // A running animator would pose the same bones the simulation moves.
  EXPECT_FALSE(Ragdoll()->GetComponent<Animator>()->Enabled());
  Transform& hips = controller.RootRigidbody()->transform();
  float highest = 0;
  for (int i = 0; i < 50; ++i) {  // a second
    Steps(1);

    highest = std::max(highest, hips.Position().y);
  }
  EXPECT_GT(highest, 1.5f) << "flung up";
  std::vector<CharacterJoint*> joints;
  Ragdoll()->GetComponentsInChildren(joints);
  // One joint fewer than the 11 bodies: each body but the root hangs from another.
  ASSERT_EQ(joints.size(), 10u);
  for (CharacterJoint* j : joints) EXPECT_TRUE(j->IsActing()) << j->gameObject().Name();
  // About 201 steps of 0.02 s since the launch, some 4 s, so the 6 s rest has not yet run out.
  Steps(150);  // three seconds on
  EXPECT_LT(hips.Position().x, 7) << "away from the pond's centre";
  EXPECT_LT(hips.Position().y, 0.5f) << "lying on the ground";
  EXPECT_LT(controller.RootRigidbody()->Velocity().Magnitude(), 0.3f) << "at rest";
  // Every limb is still held at its joint: the head on the chest's neck.
  Transform* head = FindBone(*Ragdoll()->transform().Find("Bones"), "Head");
  Transform* chest = FindBone(*Ragdoll()->transform().Find("Bones"), "Chest");
  EXPECT_LT(Vector3::Distance(head->Position(), chest->TransformPoint({0, 0.27f, 0})), 0.1f);
  // Brings the total to about 311 steps, or 6.2 s.
  Steps(110);  // past the six seconds of rest
  EXPECT_EQ(Ragdoll(), nullptr) << "cleared away after its rest";
}

// Three entries take nine steps, under 0.2 s, so the rest timer cannot be what removes a ragdoll
// here. With a limit of 2, the third entry keeps one old ragdoll and adds its own.
TEST_F(KillAreaRagdollTest, BeyondItsLimitTheOldestRagdollIsClearedForTheNewOne) {
  Transform& walker = Find("Walker").transform();
  std::vector<Ref<GameObject>> flung;
  for (int i = 0; i < 3; ++i) {
    walker.SetPosition({7, 1, 0});  // in
    Steps(1);
    ASSERT_NE(Ragdoll(), nullptr);
    Transform& splash = Find("Pond/Splash").transform();
    // The newest ragdoll is the last child. A Ref turns false once its object is destroyed, which
    // the checks at the end rely on.
    flung.push_back(Ref<GameObject>(&splash.GetChild(splash.ChildCount() - 1).gameObject()));
    // The trigger reports entering, not staying, so the walker must leave before it can count
    // again.
    walker.SetPosition({4, 1, 0});  // and out again
    Steps(2);
  }
  EXPECT_FALSE(flung[0]) << "the oldest went";
  EXPECT_TRUE(flung[1]);
  EXPECT_TRUE(flung[2]);
  EXPECT_EQ(Find("Pond/Splash").transform().ChildCount(), 2);
}

}  // namespace
}  // namespace lump
