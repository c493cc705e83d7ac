/*
 * Loads prefabs written as JSON into a temporary folder and checks the physics components that
 * come out. One test follows good fields through to a simulated copy; the other feeds in bad
 * fields and compares the error texts.
 */
#include "platform/physics/physics_types.h"

#include "platform/assets/resource_store.h"
#include "platform/core/test_folder.h"
#include "platform/physics/physics_test_support.h"

namespace lump {
namespace {

class PhysicsPrefabTest : public PhysicsTest {
 protected:
  // The types are registered before any template is loaded, as the loader looks components up by
  // their type name.
  PhysicsPrefabTest() {
    RegisterPhysicsTypes(registry);
    store =
        &world.Install(std::make_unique<ResourceStore>(world, folder.Path().string(), registry));
  }

  void Write(const std::string& path, const std::string& text) { folder.Write(path, text); }

  testing::TestFolder folder;
  ComponentRegistry registry;
  ResourceStore* store;
};

TEST_F(PhysicsPrefabTest, FieldsLoadAndCopiesSimulate) {
  // The constraints value 80 has two bits set, 16 and 64, and must load as the two rotation flags
  // checked below. The child has no Rigidbody, so its colliders belong to the parent's.
  Write("prefabs/Human.json", R"({"name": "Human", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody", "mass": 60, "drag": 0.5, "angularDrag": 1, "useGravity": true,
       "isKinematic": false, "constraints": 80},
      {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8,
       "direction": "Y"}],
    "children": [{"name": "Hat", "components": [
      {"type": "BoxCollider", "isTrigger": true, "enabled": false, "size": [1, 2, 3]},
      {"type": "SphereCollider", "radius": 0.25, "center": [0, 2, 0]}]}]})");
  GameObject& human = world.Instantiate(store->LoadTemplate("prefabs/Human"));
  auto& body = *human.GetComponent<Rigidbody>();
  EXPECT_EQ(body.Mass(), 60);
  EXPECT_EQ(body.Drag(), 0.5f);
  EXPECT_EQ(body.AngularDrag(), 1);
  EXPECT_EQ(body.Constraints(),
            RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  auto& capsule = *human.GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.Center(), (Vector3{0, 0.9f, 0}));
  EXPECT_EQ(capsule.Height(), 1.8f);
  EXPECT_EQ(capsule.Direction(), CapsuleDirection::Y);
  GameObject& hat = human.transform().GetChild(0).gameObject();
  auto& box = *hat.GetComponent<BoxCollider>();
  EXPECT_TRUE(box.IsTrigger());
  EXPECT_FALSE(box.Enabled());
  EXPECT_EQ(box.Size(), (Vector3{1, 2, 3}));
  // The search for a body goes up from the hat and ends at the human.
  EXPECT_EQ(hat.GetComponent<SphereCollider>()->AttachedRigidbody(), &body);

  // One step is enough: gravity is on and nothing lies below, so y drops under its starting 3.
  Step();
  EXPECT_LT(human.transform().Position().y, 3) << "the copy falls";
}

TEST_F(PhysicsPrefabTest, BadPhysicsFieldsAreLoadErrorsNamingFileObjectAndField) {
  struct Case {
    const char* component;
    const char* message;
  };
  // The messages are searched for within the error, so an entry may stop early, as the one for the
  // box size does after "expected".
  const Case cases[] = {
      {R"({"type": "Rigidbody", "mass": "heavy"})",
       "Rigidbody field 'mass': expected a number, got a string"},
      {R"({"type": "Rigidbody", "constraints": "FreezeSideways"})",
       "Rigidbody field 'constraints': unknown value \"FreezeSideways\""},
      {R"({"type": "CapsuleCollider", "direction": "W"})",
       "CapsuleCollider field 'direction': unknown value \"W\" (one of: X, Y, Z)"},
      {R"({"type": "CapsuleCollider", "direction": 7})",
       "CapsuleCollider field 'direction': unknown value 7 (one of: X, Y, Z)"},
      {R"({"type": "Rigidbody", "constraints": 1})",
       "Rigidbody field 'constraints': unknown value 1 (one of: None, FreezePositionX"},
      {R"({"type": "BoxCollider", "size": [1, 2]})", "BoxCollider field 'size': expected"},
      {R"({"type": "SphereCollider", "isTriger": true})",
       "SphereCollider field 'isTriger': unknown field"},
  };
  for (const Case& c : cases) {
    // The component sits on a child, so the error has to give the path Thing/Part and not just the
    // root's name.
    Write("bad/Thing.json", std::string(R"({"name": "Thing", "children": [{"name": "Part",
        "components": [)") + c.component +
                                "]}]}");
    // Every case writes to the same path, so the template is unloaded before the new text is read.
    store->Unload("bad/Thing.json");
    // Stays in place if nothing is thrown, and the check below then fails with this text.
    std::string error = "no error";
    try {
      store->LoadTemplate("bad/Thing.json");
    } catch (const AssetError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(std::string("bad/Thing.json: Thing/Part: ") + c.message),
              std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace lump
