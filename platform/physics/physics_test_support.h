#pragma once
// A small world stepped at the fixed step, and a behaviour that writes down
// the contact reports it receives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace lump {

// Lines like "Trap enter Human2" in the order they arrive.
class ContactJournal : public Behaviour {
  LUMP_COMPONENT(ContactJournal)

 public:
  std::vector<std::string>* lines = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(Collision& c) override { Note("hit", c.collider()); }
  void OnCollisionExit(Collision& c) override { Note("part", c.collider()); }

 private:
  void Note(const char* what, Collider& other) {
    lines->push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { physics = &world.Install(std::make_unique<PhysicsWorld>(world)); }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(world.Time().FixedDeltaTime());
  }
  GameObject& Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject& go = world.CreateGameObject(name, parent);
    go.transform().SetPosition(position);
    return go;
  }
  ContactJournal& Listen(GameObject& go) {
    auto& j = go.AddComponent<ContactJournal>();
    j.lines = &journal;
    return j;
  }
  // The journal with or without the lines that mention `word` (" stay ").
  std::vector<std::string> Matching(const std::string& word, bool keep = true) const {
    std::vector<std::string> out;
    for (const std::string& l : journal)
      if ((l.find(word) != std::string::npos) == keep) out.push_back(l);
    return out;
  }

  std::vector<std::string> journal;  // outlives the world, which reports into it
  World world;
  PhysicsWorld* physics;
};

}  // namespace lump
