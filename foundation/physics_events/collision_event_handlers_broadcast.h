#pragma once
// Re-publishes the contact reports that reach its object as events any
// other object can subscribe to, with the object's own collider as the
// second argument: the player listens this way to its core sphere's
// trigger. A report is forwarded only while the object has a collider to
// name. OnCollisionStayHandler can be subscribed to but stays silent: the
// physics reports no lasting collisions.

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace lump {

class CollisionEventHandlersBroadcast final : public Behaviour {
  LUMP_COMPONENT(CollisionEventHandlersBroadcast)

 public:
  Event<Collision&, Collider&> OnCollisionEnterHandler;
  Event<Collision&, Collider&> OnCollisionStayHandler;
  Event<Collision&, Collider&> OnCollisionExitHandler;
  Event<Collider&, Collider&> OnTriggerEnterHandler;
  Event<Collider&, Collider&> OnTriggerStayHandler;
  Event<Collider&, Collider&> OnTriggerExitHandler;

  Collider* TargetCollider() const { return _collider.Get(); }
  // Looks up the collider on this object again (after it changed).
  void Initialize() { _collider = GetComponent<Collider>(); }

  void Awake() override { Initialize(); }
  void OnCollisionEnter(Collision& collision) override {
    Forward(OnCollisionEnterHandler, collision);
  }
  void OnCollisionExit(Collision& collision) override {
    Forward(OnCollisionExitHandler, collision);
  }
  void OnTriggerEnter(Collider& other) override { Forward(OnTriggerEnterHandler, other); }
  void OnTriggerStay(Collider& other) override { Forward(OnTriggerStayHandler, other); }
  void OnTriggerExit(Collider& other) override { Forward(OnTriggerExitHandler, other); }

 private:
  template <class Report>
  void Forward(Event<Report&, Collider&>& event, Report& report) {
    if (Collider* own = _collider.Get()) event.Raise(report, *own);
  }

  Ref<Collider> _collider;
};

}  // namespace lump
