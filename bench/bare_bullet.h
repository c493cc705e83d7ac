#pragma once
// The yardstick the game's step is held against: default-configured bare
// Bullet stepping the capsules of a stage's walking humans, where they stand
// and at their velocities, on the stage's 50 m tiles as boxes (a square of
// them from the origin, at least 150 m, holding every human) inside four
// walls. Humans collide with each other here, as Bullet would have
// them with nothing of the game's own.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/vector.h"

namespace lump {

class World;

class BareBullet {
 public:
  struct Human {
    Vector3 position;  // of the feet
    Vector3 velocity;
  };
  // The dynamic bodies of the humans (tag "VictimHuman") of `world` as they
  // stand now.
  static std::vector<Human> HumansOf(const World& world);

  // Those humans, stepping at `step` seconds.
  BareBullet(const std::vector<Human>& humans, float step);
  ~BareBullet();

  // Keeps every human at its velocity and steps once.
  void Step();
  int HumanCount() const { return static_cast<int>(_humans.size()); }

 private:
  void AddStatic(btCollisionShape& shape, Vector3 at, float turnDegrees);

  float _step;
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
  btBoxShape _tileShape;
  btBoxShape _wallShape;
  btCapsuleShape _capsule{0.3f, 1.2f};
  std::vector<std::unique_ptr<btRigidBody>> _statics, _humans;
  std::vector<Vector3> _velocities;
};

}  // namespace lump
