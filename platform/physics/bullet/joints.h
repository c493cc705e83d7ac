#pragma once
// The Bullet side of CharacterJoint: one cone-twist constraint per joint,
// in the world while both ends are in the simulation and one of them is
// dynamic. Sync runs after the scene mirror's, before each step, so a body
// rebuilt or switched between kinematic and dynamic finds its joints again.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/bullet/proxies.h"
#include "platform/physics/bullet/simulation.h"

namespace lump {
class CharacterJoint;
}

namespace lump::bullet {

struct JointProxy {
  CharacterJoint* component = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  // The Bullet bodies and frames the constraint was made for.
  btRigidBody* bodyA = nullptr;
  btRigidBody* bodyB = nullptr;
  bool inWorld = false;
};

class Joints {
 public:
  explicit Joints(Simulation& simulation) : _simulation(simulation) {}
  ~Joints();
  Joints(const Joints&) = delete;
  Joints& operator=(const Joints&) = delete;

  void Enable(CharacterJoint& joint);
  void Disable(CharacterJoint& joint);
  void Sync();
  // A body leaves the simulation for good or for a while: its joints let go
  // now, while the body still exists (the next Sync puts back what it can).
  void Release(const btRigidBody& body);
  bool IsActing(const CharacterJoint& joint) const;

 private:
  void Place(JointProxy& p, BodyProxy& a, BodyProxy* b);
  void TakeOut(JointProxy& p);

  Simulation& _simulation;
  std::vector<std::unique_ptr<JointProxy>> _joints;
};

}  // namespace lump::bullet
