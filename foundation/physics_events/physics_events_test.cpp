#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/physics_events/clear_bounds.h"
#include "foundation/physics_events/physics_events_types.h"
#include "foundation/physics_events/trigger_bounds.h"
#include "game_flow/game_flow_test_world.h"
#include "platform/physics/physics_test_support.h"

namespace lump {
namespace {

using Lines = std::vector<std::string>;

std::string Name(const Collider& c) {
  return c.gameObject().Name();
}

// Sets an editor field the way the prefab loader does.
const FieldValue& Field(Component& c, const char* name, FieldList& fields) {
  c.Reflect(fields);
  return fields.Find(name)->value;
}
void SetRef(Component& c, const char* name, Object& target) {
  FieldList fields;
  const FieldValue& f = Field(c, name, fields);
  *f.Ref().base(f.ptr) = RefBase(&target);
}

// A static trigger zone with a broadcast, and a kinematic sphere to move through it.
class BroadcastTest : public PhysicsTest {
 protected:
  BroadcastTest() {
    GameObject& zone = Object("Zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    broadcast = &zone.AddComponent<CollisionEventHandlersBroadcast>();
    GameObject& visitor = Object("Visitor", {5, 0, 0});
    visitor.AddComponent<SphereCollider>();
    visitor.AddComponent<Rigidbody>().SetIsKinematic(true);
    this->visitor = &visitor.transform();
  }
  // In for two steps, then out.
  void PassThrough() {
    visitor->SetPosition({0, 0, 0});
    Step(2);
    visitor->SetPosition({5, 0, 0});
    Step();
  }
  CollisionEventHandlersBroadcast* broadcast;
  Transform* visitor;
};

TEST_F(BroadcastTest, TriggerReportsArriveWithTheOtherAndTheOwnCollider) {
  auto note = [&](const char* what) {
    return [this, what](Collider& other, Collider& own) {
      journal.push_back(std::string(what) + " " + Name(other) + " " + Name(own));
    };
  };
  broadcast->OnTriggerEnterHandler.Add(note("enter"));
  broadcast->OnTriggerStayHandler.Add(note("stay"));
  broadcast->OnTriggerExitHandler.Add(note("exit"));
  PassThrough();
  EXPECT_EQ(journal, (Lines{"enter Visitor Zone", "stay Visitor Zone", "exit Visitor Zone"}));
  EXPECT_EQ(broadcast->TargetCollider(), broadcast->GetComponent<Collider>());
}

TEST_F(BroadcastTest, TwoHandlersOnOneEventRunInOrderWithTheSameArguments) {
  for (const char* who : {"first", "second"})
    broadcast->OnTriggerEnterHandler.Add([this, who](Collider& other, Collider& own) {
      journal.push_back(std::string(who) + " " + Name(other) + " " + Name(own));
    });
  EventToken removed = broadcast->OnTriggerEnterHandler.Add(
      [this](Collider&, Collider&) { journal.push_back("removed"); });
  broadcast->OnTriggerEnterHandler.Remove(removed);
  broadcast->OnTriggerEnterHandler.Remove(removed);  // not there any more: nothing happens
  PassThrough();
  EXPECT_EQ(journal, (Lines{"first Visitor Zone", "second Visitor Zone"}));
}

TEST_F(BroadcastTest, ReportsWithoutSubscribersAreDropped) {
  PassThrough();
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, CollisionReportsArriveAndTheStayEventStaysSilent) {
  GameObject& ground = Object("Ground", {0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({10, 1, 10});
  auto& broadcast = ground.AddComponent<CollisionEventHandlersBroadcast>();
  auto note = [&](const char* what) {
    return [this, what](Collision& c, Collider& own) {
      journal.push_back(std::string(what) + " " + Name(c.collider()) + " " + Name(own));
    };
  };
  broadcast.OnCollisionEnterHandler.Add(note("enter"));
  broadcast.OnCollisionStayHandler.Add(note("stay"));
  broadcast.OnCollisionExitHandler.Add(note("exit"));
  GameObject& ball = Object("Ball", {0, 1, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  Step(60);
  ball.transform().SetPosition({0, 5, 0});
  Step();
  EXPECT_EQ(journal, (Lines{"enter Ball Ground", "exit Ball Ground"}));
}

class Gate final : public TriggerBounds {
  LUMP_COMPONENT(Gate)
 public:
  std::vector<std::string>* lines = nullptr;

 protected:
  void OnTriggerEnterHandler(Collider& other, Collider& self) override {
    lines->push_back(Name(other) + " " + Name(self));
  }
};

TEST_F(BroadcastTest, TriggerBoundsHearEntriesFromCreationToDestruction) {
  GameObject& gateObject = world.CreateTemplate("Gate");
  auto& gate = gateObject.AddComponent<Gate>();
  FieldList fields;
  const FieldValue& type = Field(gate, "_boundsTriggerType", fields);
  type.Enum().set(type.ptr, 2);
  SetRef(gate, "_collisionEventHandlersBroadcast", *broadcast);
  gate.lines = &journal;
  world.BringToLife(gateObject);
  EXPECT_EQ(gate.BoundsTriggerType(), TriggerBounds::TriggerType::Damage);
  PassThrough();
  EXPECT_EQ(journal, (Lines{"Visitor Zone"}));
  world.DestroyImmediate(gateObject);
  PassThrough();
  EXPECT_EQ(journal, (Lines{"Visitor Zone"})) << "no longer listening";
}

// ---- the clear zone against the real game loop --------------------------------------

class ClearBoundsTest : public ::testing::Test {
 protected:
  ClearBoundsTest() {
    game.OpenWorld();
    world().Install(std::make_unique<PhysicsWorld>(world()));
    game.Start();
    game.Step(2);  // Loading, then Playing
  }
  World& world() { return game.world(); }
  // A trigger box with its broadcast and a ClearBounds listening to it.
  ClearBounds& Zone(const std::string& name, Vector3 at) {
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
  game.Step();
  EXPECT_EQ(game.Machine().CurrentState(), GameState::Completed);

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
  game.Step(4);
  EXPECT_EQ(Pending(), GameState::None);
  EXPECT_EQ(game.Machine().CurrentState(), GameState::Playing);
}

TEST(PhysicsEventsTypes, PrefabsNameTheBroadcastAndTheClearZone) {
  ComponentRegistry registry;
  RegisterPhysicsEventsTypes(registry);
  EXPECT_NE(registry.FindComponent("CollisionEventHandlersBroadcast"), nullptr);
  EXPECT_NE(registry.FindComponent("ClearBounds"), nullptr);
}

}  // namespace
}  // namespace lump
