#pragma once
// A zone that hands the trigger entries of a broadcast to a subclass. It
// listens from its creation to its destruction.

#include <cstdint>

#include "foundation/physics_events/collision_event_handlers_broadcast.h"

namespace lump {

class TriggerBounds : public Behaviour {
 public:
  enum class TriggerType : int32_t { Goal = 0, Restart = 1, Damage = 2 };

  TriggerType BoundsTriggerType() const { return _boundsTriggerType; }

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnTriggerEnterHandler(Collider& other, Collider& self) = 0;

 private:
  TriggerType _boundsTriggerType = TriggerType::Goal;
  Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
  Subscription _subscription;
};

inline const EnumInfo::Name kTriggerTypeNames[] = {{"Goal", 0}, {"Restart", 1}, {"Damage", 2}};
template <>
struct EnumNames<TriggerBounds::TriggerType> {
  static constexpr auto& names = kTriggerTypeNames;
};

}  // namespace lump
