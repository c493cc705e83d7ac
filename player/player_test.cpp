/*
 * Tests catching, cashing in and failing on a small scene built from JSON written for each test.
 * SetUp loads the scene, brings the player to level 1 and records each abduction it raises. The
 * tests then feed colliders to the core's broadcast through Touch, which runs the player's handler
 * at once, so results can be checked right after without stepping the world.
 */
#include "player/player.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/find_tagged.h"
#include "foundation/physics_events/physics_events_types.h"
#include "foundation/scene_tags.h"
#include "platform/assets/assets_test_support.h"
#include "platform/camera_rig/camera_rig_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "player/player_types.h"
#include "victims/victim_props.h"
#include "victims/victims_types.h"

namespace lump {
namespace {

// A lump of its own data (capacity 2, then 1 more a level; a prop worth 3)
// beside an income area, a failing area and five crates of 1 m, the last one
// taller than the core. Contacts come as the physics reports them: through
// the core's broadcast, one collider at a time.
class PlayerTest : public testing::AssetFolderTest {
 protected:
  // Types are registered before the store loads anything, because the JSON below names them.
  void SetUp() override {
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterCameraRigTypes(registry);
    RegisterUiTypes(registry);
    RegisterPhysicsEventsTypes(registry);
    RegisterVictimsTypes(registry);
    RegisterPlayerTypes(registry);
    OpenStore();
    // The steps for scale and speed are left out and stay 0, so a higher level changes only the
    // capacity: 2 + 1 * (level - 1).
    Write("data/Growth.json", R"({"type": "GrowableLumpDataScriptableObject", "ScaleBase": 2,
        "AbsorptionNumBase": 2, "AbsorptionNumStep": 1})");
    Write("data/Worth.json", R"({"type": "VictimDataScriptableObject",
        "VictimDataList": [{"VictimType": "Props", "IncomeWeight": 3}]})");
    // Each entry begins with a comma, because the crates are appended after the last fixed object
    // of the scene's list.
    std::string crates;
    for (int i = 0; i < 5; ++i) {
      // The core is a sphere of radius 0.5 scaled by 2, so 2 m tall: crates of 1 m fit, while the
      // last one at 3 m does not.
      const std::string height = i == 4 ? "3" : "1";
      crates += R"(, {"name": "Crate)" + std::to_string(i) + R"(", "tag": "VictimProps",
          "position": [)" +
                std::to_string(5 + 2 * i) + R"(, 0, 0], "components": [
            {"type": "BoxCollider", "size": [1, )" +
                height + R"(, 1]},
            {"type": "VictimProps", "_collider": {"ref": "Crate)" +
                std::to_string(i) + R"(#BoxCollider"}, "_incomeWeightMultiplier": )" +
                std::to_string(i + 1) + "}]}";
    }
    Write("prefabs/Bubble.json", R"({"name": "Bubble", "components": [
        {"type": "IncomeBubbleTooltip", "_textMeshPro": {"ref": "#TextMesh"}}, {"type": "TextMesh"}]})");
    // The areas and crates stand clear of the core, so contacts come from Touch and not from
    // overlaps: the nearest crate begins at x = 4.5, while the core reaches only to 1. "Count"
    // serves several references at once: the count's root and text, the release line and the
    // bubble anchor.
    Write("scenes/Lump.json", R"({"objects": [
      {"name": "Lump", "tag": "Player", "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "Player", "_growableLumpScriptableObject": {"asset": "data/Growth.json"},
         "_victimDataScriptableObject": {"asset": "data/Worth.json"}, "_rigidbody": {"ref": "Lump#Rigidbody"},
         "_coreCollider": {"ref": "Lump/Core#SphereCollider"}, "_coreSphereObj": {"ref": "Lump/Core"},
         "_coreSphereCollisionEventHandlersBroadcast": {"ref": "Lump/Core#CollisionEventHandlersBroadcast"},
         "_cameraController": {"ref": "Lump/Rig#CameraController"},
         "_currentCatchCountViewTextRoot": {"ref": "Lump/Count"},
         "_currentCatchCountViewText": {"ref": "Lump/Count#TextMesh"},
         "_lineRendererForReleaseBounds": {"ref": "Lump/Count#LineRenderer"},
         "_incomeBubbleTooltipSpawnAnchor": {"ref": "Lump/Count"},
         "_incomeBubbleTooltipPrefab": {"prefab": "prefabs/Bubble"}}],
       "children": [{"name": "Core", "scale": [2, 2, 2], "components": [
         {"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
         {"type": "CollisionEventHandlersBroadcast"}]},
         {"name": "Count", "components": [{"type": "TextMesh"}, {"type": "LineRenderer"}]},
         {"name": "Rig", "components": [{"type": "TargetGroup"},
           {"type": "CameraController", "_targetGroup": {"ref": "Lump/Rig#TargetGroup"}}]}]},
      {"name": "Income", "position": [-10, 0, 0], "components": [{"type": "IncomeBounds"}],
       "children": [{"name": "Area", "children": [{"name": "Trigger", "tag": "IncomeBounds",
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]}]}]}]},
      {"name": "Pit", "tag": "FailedBounds", "position": [0, 0, -10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]}]})" +
                                  crates + "]}");
    // The growth, worth and prefab files the scene refers to have to be written by now.
    store->LoadScene("scenes/Lump");
    // Kept as pointers because a caught crate is moved under the core, where the search by root
    // name in Object would no longer find it.
    for (int i = 0; i < 5; ++i) crate.push_back(&Object("Crate" + std::to_string(i)));
    player = FindTagged<Player>(world, SceneTags::kPlayer);
    // Subscribes the player to the core's broadcast; without this call Touch would have no effect
    // on the lump.
    player->Initialize();
    player->SizeUp(1);
    // Capacity starts at 0, which already counts as full, so nothing could be caught before this
    // call.
    player->UpdateCatchableVictimCount(1);
    // The subscription is held in a member so that it lasts for the whole test.
    abductions = player->OnAbductionVictim.Subscribe([this](const AbductionData& data) {
      paid.push_back(data.IncomeWeight);
      // The victim reference can be empty by the time of payment, so the name is read only when it
      // is still there.
      paidFor.push_back(data.Victim ? data.Victim->gameObject().Name() : "(gone)");
    });
    world.Frame(0.02f);  // every behaviour has started
  }

  // The scene object at "Root/Child/...".
  GameObject& Object(const std::string& path) {
    const size_t slash = path.find('/');
    for (int i = 0; i < world.GameObjectCount(); ++i) {
      GameObject& o = world.GameObjectAt(i);
      // Only root objects that are not templates can match the first part of the path; the rest is
      // looked up below the one found. Without a slash the whole path is that first part.
      if (o.transform().Parent() || o.IsTemplate() || o.Name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return o;
      return o.transform().Find(path.substr(slash + 1))->gameObject();
    }
    throw std::runtime_error("no object " + path);
  }
  // The physics reports that `object`'s collider entered the core's trigger.
  void Touch(GameObject& object) {
    Collider* collider = object.GetComponent<Collider>();
    player->transform()
        .Find("Core")
        ->gameObject()
        .GetComponent<CollisionEventHandlersBroadcast>()
        ->OnTriggerEnter(*collider);
  }
  void Touch(int crateNumber) { Touch(*crate[crateNumber]); }
  void Touch(const std::string& path) { Touch(Object(path)); }
  // Asks the crate itself, so a test can compare the victim's state with the player's count.
  bool Caught(int crateNumber) {
    return crate[crateNumber]->GetComponent<VictimProps>()->IsCaught();
  }

  Player* player = nullptr;
  std::vector<GameObject*> crate;
  Subscription abductions;
  std::vector<int32_t> paid;
  std::vector<std::string> paidFor;
};

// The third crate is refused at level 1 for lack of room and caught after the upgrade, which shows
// that the refusal left it free.
TEST_F(PlayerTest, CatchesUpToItsCapacityAndOneMoreAfterAnUpgrade) {
  EXPECT_EQ(player->MaxCatchableCount(), 2);
  Touch(0);
  Touch(1);
  Touch(2);
  EXPECT_EQ(player->CaughtCount(), 2);
  EXPECT_TRUE(player->IsCatchableLimit());
  EXPECT_FALSE(Caught(2)) << "full";

  // Raises the capacity to 2 + 1 * (2 - 1) = 3 and keeps the two crates already carried.
  player->UpdateCatchableVictimCount(2);
  EXPECT_EQ(player->MaxCatchableCount(), 3);
  EXPECT_FALSE(player->IsCatchableLimit());
  Touch(2);
  EXPECT_TRUE(Caught(2));
  Touch(0);
  EXPECT_EQ(player->CaughtCount(), 3) << "a caught victim is not caught twice";
}

// The lump is empty with room for two, so only the crate's size can be the reason for refusing it.
TEST_F(PlayerTest, AVictimAsTallAsTheCoreOrTallerIsNotCaught) {
  Touch(4);
  EXPECT_EQ(player->CaughtCount(), 0);
  EXPECT_FALSE(Caught(4));
}

TEST_F(PlayerTest, CashesInAtTheIncomeAreaOncePerVictimInCatchOrder) {
  // Level 2 gives room for three crates; at level 1 the third would be refused.
  player->UpdateCatchableVictimCount(2);
  // Caught out of number order, so that catch order and crate order give different results.
  Touch(2);
  Touch(0);
  Touch(1);
  // The touched object is two levels below "Income", as the lookup of the income area expects.
  Touch("Income/Area/Trigger");
  // Weight 3 for a prop, times each crate's multiplier (its number + 1).
  EXPECT_EQ(paid, (std::vector<int32_t>{9, 3, 6}));
  EXPECT_EQ(paidFor, (std::vector<std::string>{"Crate2", "Crate0", "Crate1"}));
  EXPECT_EQ(player->CaughtCount(), 0);
  EXPECT_EQ(player->AbductedCount(), 3);

  // The first cash-in emptied the list, so this one returns before it raises anything.
  Touch("Income/Area/Trigger");
  EXPECT_EQ(paid.size(), 3u) << "an empty lump pays nothing";
}

TEST_F(PlayerTest, AFailingAreaFailsTheLumpWhichThenCatchesAndPaysNothing) {
  // One crate is aboard before the fall, so the lump has something it could be paid for.
  Touch(0);
  EXPECT_FALSE(player->IsFailed());
  Touch("Pit");
  EXPECT_TRUE(player->IsFailed());
  // There is still room for one more, so this refusal comes from the failed state and not from the
  // capacity.
  Touch(1);
  // Crate 0 is still carried here, because the drop happens in the player's fixed update, which
  // this test does not run. An empty payment list therefore shows that a failed lump ignores the
  // income area.
  Touch("Income/Area/Trigger");
  EXPECT_FALSE(Caught(1));
  EXPECT_TRUE(paid.empty());
}

}  // namespace
}  // namespace lump
