/*
 * Builds a separate Bullet world from a snapshot of humans and advances it one step per call.
 * HumansOf takes the snapshot, the constructor turns it into floor, walls and capsules, and Step
 * drives the capsules. _humans and _velocities run in parallel, so index i in both is the same
 * human.
 */
#include "bench/bare_bullet.h"

#include <algorithm>
#include <cmath>

#include "foundation/scene_tags.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace lump {

namespace {

constexpr float kTile = 50;

// The side of the square stage of whole tiles from the origin that holds
// every human, at least three tiles.
float StageSide(const std::vector<BareBullet::Human>& humans) {
  // A farthest coordinate of 160 gives ceil(3.2) * 50 = 200; with no humans the side stays 150.
  float far = 3 * kTile;
  for (const BareBullet::Human& h : humans) far = std::max({far, h.position.x, h.position.z});
  return std::ceil(far / kTile) * kTile;
}

}  // namespace

std::vector<BareBullet::Human> BareBullet::HumansOf(const World& world) {
  std::vector<GameObject*> found;
  world.FindGameObjectsWithTag(SceneTags::kVictimHuman, found);
  std::vector<Human> humans;
  for (GameObject* go : found)
    if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && !rb->IsKinematic())
      humans.push_back({rb->Position(), rb->Velocity()});
  return humans;
}

BareBullet::BareBullet(const std::vector<Human>& humans, float step)
    : _step(step),
      _tileShape(btVector3(kTile / 2, 0.5f, kTile / 2)),
      _wallShape(btVector3(0.5f, 1.25f, StageSide(humans) / 2)) {
  _world.setGravity(btVector3(0, -9.81f, 0));
  const float side = StageSide(humans);
  const int tiles = static_cast<int>(side / kTile);
  // Tiles are 1 m thick and centred at -0.5, which puts their top at height 0.
  for (int r = 0; r < tiles; ++r)
    for (int c = 0; c < tiles; ++c)
      AddStatic(_tileShape, {c * kTile + kTile / 2, -0.5f, r * kTile + kTile / 2}, 0);
  AddStatic(_wallShape, {0, 1.25f, side / 2}, 0);
  AddStatic(_wallShape, {side, 1.25f, side / 2}, 0);
  // The shared wall shape is long in z, so these two are turned to run along x.
  AddStatic(_wallShape, {side / 2, 1.25f, 0}, 90);
  AddStatic(_wallShape, {side / 2, 1.25f, side}, 90);
  btVector3 inertia;
  _capsule.calculateLocalInertia(1, inertia);
  for (const Human& human : humans) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &_capsule, inertia);
    const Vector3 p = human.position;
    // Bullet places a capsule by its centre: 1.2 / 2 + 0.3 = 0.9 above the feet.
    info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y + 0.9f, p.z));
    auto body = std::make_unique<btRigidBody>(info);
    // Turning only about y keeps the capsules upright.
    body->setAngularFactor(btVector3(0, 1, 0));
    const Vector3 v = human.velocity;
    body->setLinearVelocity(btVector3(v.x, v.y, v.z));
    _world.addRigidBody(body.get());
    _humans.push_back(std::move(body));
    _velocities.push_back(v);
  }
}

BareBullet::~BareBullet() {
  // The bodies are destroyed before _world, which holds bare pointers to them.
  for (auto& b : _humans) _world.removeRigidBody(b.get());
  for (auto& b : _statics) _world.removeRigidBody(b.get());
}

void BareBullet::AddStatic(btCollisionShape& shape, Vector3 at, float turnDegrees) {
  // Mass 0 makes the body static.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
  info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
  info.m_startWorldTransform.setRotation(
      btQuaternion(btVector3(0, 1, 0), turnDegrees * 3.1415927f / 180));
  _statics.push_back(std::make_unique<btRigidBody>(info));
  _world.addRigidBody(_statics.back().get());
}

void BareBullet::Step() {
  for (size_t i = 0; i < _humans.size(); ++i) {
    btRigidBody& body = *_humans[i];
    // The vertical speed is kept so that gravity and contacts still act.
    body.setLinearVelocity(
        btVector3(_velocities[i].x, body.getLinearVelocity().y(), _velocities[i].z));
    // A body that fell asleep would otherwise not move.
    body.activate();
  }
  // With 0 substeps Bullet advances by exactly _step, without interpolation.
  _world.stepSimulation(_step, 0, _step);
}

}  // namespace lump
