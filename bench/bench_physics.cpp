// What physics costs a crowd: N walking humans (capsules radius 0.3, height
// 1.8, turning only about y, velocity set every step) on a ground the size of
// a three-tile stage, stepped at 50 Hz. Measured twice on the same bodies:
// bare Bullet, and through platform/physics with transform sync and contact
// reports (each human counts its collision entries). The table at the end
// gives both per step, their ratio and the platform's allocations per step;
// on a busy machine run it with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

// Bullet allocates through its own hook, apart from the C++ heap that
// AllocationCounter watches.
namespace {
std::atomic<long> gBulletAllocations{0};

void* CountedBulletAlloc(size_t size) {
  ++gBulletAllocations;
  return std::malloc(size);
}
void BulletFree(void* p) {
  std::free(p);
}
}  // namespace

namespace lump {
namespace {

constexpr float kStep = 0.02f;
constexpr float kStageSide = 150;  // three tiles of 50
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;
constexpr float kSpeed = 1.4f;
constexpr int kSettleSteps = 50;

// Humans stand on a grid over the middle of the stage.
Vector3 StartOf(int i, int n) {
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  float spacing = kStageSide * 0.8f / side;
  float origin = kStageSide * 0.1f;
  return {origin + spacing * (i % side), 0, origin + spacing * (i / side)};
}

// A walking human's velocity: a heading that wanders, turned back towards
// the middle near the edge, the body's own vertical speed kept.
Vector3 WalkVelocity(int i, int64_t step, Vector3 feet, float vy) {
  float heading = 0.7f * i + 0.8f * std::sin(0.01f * step + i);
  Vector3 toMiddle = Vector3{kStageSide / 2, 0, kStageSide / 2} - feet;
  toMiddle.y = 0;
  if (toMiddle.Magnitude() > kStageSide * 0.45f) heading = std::atan2(toMiddle.z, toMiddle.x);
  return {std::cos(heading) * kSpeed, vy, std::sin(heading) * kSpeed};
}

// Runs the timed loop, counting both kinds of allocation per step.
template <class Step>
void TimeSteps(benchmark::State& state, Step&& step) {
  long bulletBefore = gBulletAllocations;
  {
    AllocationCounter allocations(state);
    for (auto _ : state) step();
  }
  state.counters["bullet_allocs_per_step"] = benchmark::Counter(
      static_cast<double>(gBulletAllocations - bulletBefore), benchmark::Counter::kAvgIterations);
}

// ---- bare Bullet -----------------------------------------------------------------

struct BareBullet {
  btDefaultCollisionConstructionInfo info = [] {
    btDefaultCollisionConstructionInfo i;
    i.m_defaultMaxPersistentManifoldPoolSize = PhysicsSettings{}.expectedContactPairs;
    i.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsSettings{}.expectedContactPairs;
    return i;
  }();
  btDefaultCollisionConfiguration configuration{info};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(kStageSide / 2, 0.5f, kStageSide / 2)};
  btCapsuleShape capsule{kRadius, kHeight - 2 * kRadius};
  std::unique_ptr<btRigidBody> ground;
  std::vector<std::unique_ptr<btRigidBody>> humans;

  explicit BareBullet(int n) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    btRigidBody::btRigidBodyConstructionInfo g(0, nullptr, &groundShape);
    g.m_startWorldTransform.setOrigin(btVector3(kStageSide / 2, -0.5f, kStageSide / 2));
    ground = std::make_unique<btRigidBody>(g);
    world.addRigidBody(ground.get());
    btVector3 inertia;
    capsule.calculateLocalInertia(1, inertia);
    for (int i = 0; i < n; ++i) {
      btRigidBody::btRigidBodyConstructionInfo h(1, nullptr, &capsule, inertia);
      Vector3 feet = StartOf(i, n);
      h.m_startWorldTransform.setOrigin(btVector3(feet.x, feet.y + kHeight / 2, feet.z));
      h.m_angularDamping = 1 - std::exp(-0.05f);
      auto body = std::make_unique<btRigidBody>(h);
      body->setAngularFactor(btVector3(0, 1, 0));
      body->setSleepingThresholds(0.1f, 0.1f);
      world.addRigidBody(body.get());
      humans.push_back(std::move(body));
    }
  }
  ~BareBullet() {
    for (auto& h : humans) world.removeRigidBody(h.get());
    world.removeRigidBody(ground.get());
  }

  void Step(int64_t step) {
    for (int i = 0; i < static_cast<int>(humans.size()); ++i) {
      btRigidBody& body = *humans[i];
      const btVector3& c = body.getWorldTransform().getOrigin();
      Vector3 v =
          WalkVelocity(i, step, {c.x(), c.y() - kHeight / 2, c.z()}, body.getLinearVelocity().y());
      body.setLinearVelocity(btVector3(v.x, v.y, v.z));
      body.activate();
    }
    world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_BareBullet(benchmark::State& state) {
  BareBullet bare(static_cast<int>(state.range(0)));
  int64_t step = 0;
  for (; step < kSettleSteps; ++step) bare.Step(step);
  TimeSteps(state, [&] { bare.Step(step++); });
}

// ---- through the platform --------------------------------------------------------

class Walker : public Behaviour {
  LUMP_COMPONENT(Walker)

 public:
  int index = 0;
  int64_t* step = nullptr;
  Rigidbody* body = nullptr;
  long bumps = 0;
  void FixedUpdate() override {
    body->SetVelocity(WalkVelocity(index, *step, body->Position(), body->Velocity().y));
  }
  void OnCollisionEnter(Collision&) override { ++bumps; }
};

// N walking humans under `parent`, as a level's crowd is.
void AddCrowd(World& world, int n, Transform* parent, int64_t* step) {
  for (int i = 0; i < n; ++i) {
    GameObject& go = world.CreateGameObject("Human", parent);
    go.transform().SetPosition(StartOf(i, n));
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetCenter({0, kHeight / 2, 0});
    auto& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    auto& walker = go.AddComponent<Walker>();
    walker.index = i;
    walker.step = step;
    walker.body = &body;
  }
}

struct Platform {
  World world;
  int64_t step = 0;
  GameObject* level = nullptr;

  explicit Platform(int n) {
    world.Install(std::make_unique<PhysicsWorld>(world));
    GameObject& ground = world.CreateGameObject("Ground");
    ground.transform().SetPosition({kStageSide / 2, -0.5f, kStageSide / 2});
    ground.AddComponent<BoxCollider>().SetSize({kStageSide, 1, kStageSide});
    BuildLevel(n);
  }
  void BuildLevel(int n) {
    level = &world.CreateGameObject("Level");
    AddCrowd(world, n, &level->transform(), &step);
  }
  void Step() {
    world.Frame(kStep);  // exactly one fixed step
    ++step;
  }
};

void BM_Platform(benchmark::State& state) {
  Platform platform(static_cast<int>(state.range(0)));
  while (platform.step < kSettleSteps) platform.Step();
  TimeSteps(state, [&] { platform.Step(); });
}

// A level rebuilt with its crowd, after the crowd walked long enough to be
// in contact: the old level destroyed, the new one built, and the first fixed
// step, which takes the old bodies out of Bullet and puts the new ones in.
// "teardown_ms" is the destruction and the removal alone (no new crowd);
// "destroy_ms" the part of it before the step (the objects' own destruction).
void BM_LevelRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double teardownMs = 0, destroyMs = 0;
  auto since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  for (auto _ : state) {
    state.PauseTiming();
    auto platform = std::make_unique<Platform>(n);
    while (platform->step < kSettleSteps) platform->Step();
    auto lone = std::make_unique<Platform>(n);
    while (lone->step < kSettleSteps) lone->Step();
    state.ResumeTiming();
    platform->world.DestroyImmediate(*platform->level);
    platform->BuildLevel(n);
    platform->Step();
    state.PauseTiming();
    auto started = std::chrono::steady_clock::now();
    lone->world.DestroyImmediate(*lone->level);
    destroyMs += since(started);
    lone->Step();
    teardownMs += since(started);
    platform.reset();
    lone.reset();
    state.ResumeTiming();
  }
  state.counters["teardown_ms"] =
      benchmark::Counter(teardownMs, benchmark::Counter::kAvgIterations);
  state.counters["destroy_ms"] = benchmark::Counter(destroyMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelRebuild)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_BareBullet)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Platform)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lump

int main(int argc, char** argv) {
  btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
  benchmark::Initialize(&argc, argv);
  lump::RatioReporter reporter("BM_BareBullet", "BM_Platform", "platform ms");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
