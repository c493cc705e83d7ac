#pragma once
// What OnCollisionEnter / OnCollisionExit receive: the other side of the
// contact. Valid only during the call.

#include "platform/core/vector.h"

namespace lump {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;        // pointing from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
};

class Collision {
 public:
  static constexpr int kMaxContacts = 4;

  Collision(Collider& other, Rigidbody* otherBody) : _collider(&other), _rigidbody(otherBody) {}

  Collider& collider() const { return *_collider; }
  // The other collider's Rigidbody, or null when it is static.
  Rigidbody* rigidbody() const { return _rigidbody; }
  GameObject& gameObject() const;
  // The other Rigidbody's transform, or the other collider's when it is static.
  Transform& transform() const;

  // Contact points of an entry; an exit has none.
  int ContactCount() const { return _contactCount; }
  const ContactPoint& GetContact(int i) const { return _contacts[i]; }
  void AddContact(const ContactPoint& c) {
    if (_contactCount < kMaxContacts) _contacts[_contactCount++] = c;
  }

 private:
  Collider* _collider;
  Rigidbody* _rigidbody;
  ContactPoint _contacts[kMaxContacts];
  int _contactCount = 0;
};

}  // namespace lump
