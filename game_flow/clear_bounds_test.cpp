/*
 * Drives a ClearBounds zone with real physics and the real game state machine, moving bodies into
 * trigger boxes and watching which state is requested. The fixture first brings the game to
 * Playing; Zone and Mover then add the two sides of a contact, and Step advances one fixed step at
 * a time so the tests can tell the step of the entry from the step of the request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/physics_events/clear_bounds.h"
#include "game_flow/game_flow_test_world.h"
#include "platform/core/field_test_support.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace lump {
namespace {

// The clear zone reports to Main, which requests Completed: against the real game loop.
class ClearBoundsTest : public ::testing::Test {
 protected:
  ClearBoundsTest() {
    game.OpenWorld();
    // Physics is installed before the scene starts, so it is in place when the zones and movers
    // are added.
    world().Install(std::make_unique<PhysicsWorld>(world()));
    game.Start();
    game.Step(2);  // Loading, then Playing
  }
  World& world() { return game.world(); }
  // A trigger box with its broadcast and a ClearBounds listening to it.
  ClearBounds& Zone(const std::string& name, Vector3 at) {
    // The zone is built as a template so that its broadcast reference is already set when
    // BringToLife starts the components.
    GameObject& zone = world().CreateTemplate(name);
    zone.transform().SetPosition(at);
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& broadcast = zone.AddComponent<CollisionEventHandlersBroadcast>();
    auto& clear = zone.AddComponent<ClearBounds>();
    SetRef(clear, "_collisionEventHandlersBroadcast", broadcast);
    world().BringToLife(zone);
    return clear;
  }
  Transform& Mover(const std::string& name, const std::string& tag, Vector3 at) {
    GameObject& go = world().CreateGameObject(name);
    go.SetTag(tag);
    go.transform().SetPosition(at);
    go.AddComponent<SphereCollider>();
    // A kinematic body moves only where the test puts it, so gravity cannot carry it out of the
    // zone.
    go.AddComponent<Rigidbody>().SetIsKinematic(true);
    return go.transform();
  }
  GameState Pending() { return game.Machine().WillNextState(); }

  GameFlowTestWorld game;
};

TEST_F(ClearBoundsTest, APlayerEntryRequestsCompletedOnceOnTheNextFixedStep) {
  Zone("Goal", {10, 0, 0});
  Transform& player = Mover("Lump", "Player", {0, 0, 0});
  player.SetPosition({10, 0, 0});
  game.Step();  // the entry is reported at the end of this step
  EXPECT_EQ(Pending(), GameState::None);
  game.Step();
  EXPECT_EQ(Pending(), GameState::Completed);
  // The request seen above is carried out one step later: entry, request and change of state take
  // three steps in all.
  game.Step();
  EXPECT_EQ(game.Machine().CurrentState(), GameState::Completed);

  // Leaving and entering again makes a second real entry, which the zone must ignore.
  player.SetPosition({0, 0, 0});
  game.Step(2);
  player.SetPosition({10, 0, 0});
  game.Step(3);
  EXPECT_EQ(Pending(), GameState::None) << "one zone completes once";
}

TEST_F(ClearBoundsTest, OtherObjectsAndDisabledZonesRequestNothing) {
  Zone("Goal", {10, 0, 0});
  Mover("Human", "VictimHuman", {10, 0, 0});
  ClearBounds& disabled = Zone("Closed", {-10, 0, 0});
  disabled.SetEnabled(false);
  disabled.SetEnabled(true);  // enabled again, but it stopped listening
  Mover("Lump", "Player", {-10, 0, 0});
  // Four steps are more than the two an entry needs to become a request, so a late request would
  // still be seen.
  game.Step(4);
  EXPECT_EQ(Pending(), GameState::None);
  EXPECT_EQ(game.Machine().CurrentState(), GameState::Playing);
}

}  // namespace
}  // namespace lump
