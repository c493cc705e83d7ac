#pragma once
// The income area, where the lump cashes in what it carries, and the kill
// areas, which remove free victims that wander in.

#include "foundation/physics_events/collision_event_handlers_broadcast.h"

namespace lump {

// Marks the income area. Its collider object, tagged "IncomeBounds", sits
// two levels below the object that has this behaviour.
class IncomeBounds final : public Behaviour {
  LUMP_COMPONENT(IncomeBounds)

 public:
  static constexpr const char* TagName = "IncomeBounds";

  static bool TryFindByTag(const World& world, IncomeBounds*& incomeBounds);
  // For the collider object `obj`: its grandparent's IncomeBounds, only when `obj` carries the tag.
  static bool TryGetComponentWithTag(const GameObject& obj, IncomeBounds*& incomeBounds);
};

class KillBounds final : public Behaviour {
  LUMP_COMPONENT(KillBounds)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
  }
  void Awake() override;
  // Tells the crowd to spawn nobody here.
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTriggerEnterHandler(Collider& other);

  Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
  EventToken _subscription = 0;
};

}  // namespace lump
