/*
 * Drives the contact-event components through simulated physics steps and compares the lines their
 * handlers write to the journal with the exact expected sequence. BroadcastTest supplies a trigger
 * zone and a visitor that PassThrough moves in and out, while the collision test builds its own
 * ground and ball. Handlers are attached before the movement, because a report raised without a
 * subscriber is not kept for later. The last test needs no physics and checks only the registered
 * names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/physics_events/clear_bounds.h"
#include "foundation/physics_events/physics_events_types.h"
#include "foundation/physics_events/trigger_bounds.h"
#include "platform/assets/component_registry.h"
#include "platform/core/field_test_support.h"
#include "platform/physics/physics_test_support.h"

namespace lump {
namespace {

using Lines = std::vector<std::string>;

std::string Name(const Collider& c) {
  return c.gameObject().Name();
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
    // Kinematic, so gravity does not pull the visitor away and only SetPosition moves it.
    visitor.AddComponent<Rigidbody>().SetIsKinematic(true);
    this->visitor = &visitor.transform();
  }
  // In for two steps, then out.
  void PassThrough() {
    visitor->SetPosition({0, 0, 0});
    // The first step yields the entry and the second the stay; with one step the visitor would
    // leave before a stay was reported.
    Step(2);
    visitor->SetPosition({5, 0, 0});
    Step();
  }
  CollisionEventHandlersBroadcast* broadcast;
  Transform* visitor;
};

TEST_F(BroadcastTest, TriggerReportsArriveWithTheOtherAndTheOwnCollider) {
  auto note = [&](const char* what) {
    // The inner lambda copies this and the text pointer, so the handlers do not depend on note
    // itself.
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
  // The token identifies this one handler, so removing it leaves the two added before subscribed
  // and in order.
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
  // The box is 1 high and centred at -0.5, so its top face lies at y = 0 and the ball falls onto
  // it from above.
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
  // Long enough for the ball to land and stay in contact, so a stay event would have had steps to
  // show up in the journal.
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
  // Overrides the hook of TriggerBounds, which Awake connects to the broadcast's event of the same
  // name; self is the broadcast's collider, hence Zone in the expected line.
  void OnTriggerEnterHandler(Collider& other, Collider& self) override {
    lines->push_back(Name(other) + " " + Name(self));
  }
};

TEST_F(BroadcastTest, TriggerBoundsHearEntriesFromCreationToDestruction) {
  GameObject& gateObject = world.CreateTemplate("Gate");
  auto& gate = gateObject.AddComponent<Gate>();
  FieldList fields;
  const FieldValue& type = FieldOf(gate, "_boundsTriggerType", fields);
  type.Enum().set(type.ptr, 2);
  // Set before the gate comes to life, since Awake reads the reference once and would subscribe to
  // nothing if it were still null.
  SetRef(gate, "_collisionEventHandlersBroadcast", *broadcast);
  gate.lines = &journal;
  world.BringToLife(gateObject);
  EXPECT_EQ(gate.BoundsTriggerType(), TriggerBounds::TriggerType::Damage);
  PassThrough();
  EXPECT_EQ(journal, (Lines{"Visitor Zone"}));
  // Runs OnDestroy, which drops the subscription; the broadcast itself lives on and still raises
  // the second entry.
  world.DestroyImmediate(gateObject);
  PassThrough();
  EXPECT_EQ(journal, (Lines{"Visitor Zone"})) << "no longer listening";
}

TEST(PhysicsEventsTypes, PrefabsNameTheBroadcastAndTheClearZone) {
  ComponentRegistry registry;
  RegisterPhysicsEventsTypes(registry);
  EXPECT_NE(registry.FindComponent("CollisionEventHandlersBroadcast"), nullptr);
  EXPECT_NE(registry.FindComponent("ClearBounds"), nullptr);
}

}  // namespace
}  // namespace lump
