/*
 * Builds small scenes, advances them by fixed steps and checks where bodies end up, which contact
 * reports were written and what rays hit. Tests on PhysicsTest or a fixture derived from it create
 * objects with Object, subscribe them with Listen, advance with Step and compare the journal of
 * report lines, where order usually counts. Several clear the journal after a warm-up, so that
 * later checks see only what the next change caused. Tests that need their own settings, or a
 * fresh scene for each case, create a World and install a PhysicsWorld in it before adding
 * objects.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/physics/physics_test_support.h"

namespace lump {
namespace {

using Lines = std::vector<std::string>;

class PhysicsWorldTest : public PhysicsTest {
 protected:
  // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and a resting height
  // reads directly: a sphere of radius 0.5 ends at y = 0.5. It has no Rigidbody, which makes it
  // static.
  GameObject& Ground() {
    GameObject& ground = Object("Ground", {0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    return ground;
  }
  // A walking human's body: feet at `feet`, only turning about y.
  Rigidbody& Human(const std::string& name, Vector3 feet) {
    GameObject& go = Object(name, feet);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    // Half the height of 1.8, so the capsule's lowest point is the object's origin and Position()
    // gives the feet.
    capsule.SetCenter({0, 0.9f, 0});
    auto& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    return body;
  }
};

TEST_F(PhysicsWorldTest, DynamicSphereComesToRestOnAStaticBox) {
  Listen(Ground());
  GameObject& ball = Object("Ball", {0, 2, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  auto& body = ball.AddComponent<Rigidbody>();
  Listen(ball);

  Step(300);
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body.Velocity().Magnitude(), 0, 1e-3f);
  EXPECT_TRUE(body.IsSleeping());
  // The whole journal is compared, so a bounce that broke and renewed the contact would show up as
  // extra lines. Ground was created first and so reports first.
  EXPECT_EQ(journal, (Lines{"Ground hit Ball", "Ball hit Ground"}));
}

TEST_F(PhysicsWorldTest, KinematicTriggerThroughACrowdReportsEachEntryAndExitOnceInOrder) {
  Ground();
  // Pairs stand mirrored about the trap's path, so each pair enters and
  // leaves in one step; within a step reports follow creation order.
  const char* names[] = {"A+", "A-", "B-", "B+", "C+", "C-"};
  // The B pair is created with its minus side first, unlike A and C, so an order taken from the
  // side instead of from creation would fail the test.
  std::vector<Rigidbody*> crowd;
  for (int i = 0; i < 6; ++i) {
    // The sign in the name picks the side of the path and the letter the place along it: A stands
    // at x = 0, B at 3 and C at 6.
    float z = names[i][1] == '+' ? 0.8f : -0.8f;
    crowd.push_back(&Human(names[i], {3.0f * (names[i][0] - 'A'), 0, z}));
  }
  Step(50);  // settle on the ground
  std::vector<Vector3> before;
  for (Rigidbody* h : crowd) before.push_back(h->Position());

  // The trap starts clear of everyone. With radius 1 against capsules of radius 0.3 standing 0.8
  // to the side, it touches a pair while its x is within sqrt(1.3² - 0.8²), about 1.02, of theirs.
  // Pairs are 3 apart, so it has left one before it reaches the next.
  GameObject& trap = Object("Trap", {-3, 1.05f, 0});
  auto& sphere = trap.AddComponent<SphereCollider>();
  sphere.SetRadius(1);
  sphere.SetIsTrigger(true);
  trap.AddComponent<Rigidbody>().SetIsKinematic(true);
  Listen(trap);
  for (int n = 1; n <= 120; ++n) {
    // Computed from n, not added up, so rounding does not build up. The path ends at x = 9, well
    // past C, and a move of 0.1 per step is too short to jump over a contact about 2 long.
    trap.transform().SetPosition({-3 + 0.1f * n, 1.05f, 0});
    Step();
  }
  // Passing false keeps the lines that do not contain the text, so the repeated stays drop out and
  // the entries and exits remain.
  EXPECT_EQ(Matching(" stay ", false),
            (Lines{"Trap enter A+", "Trap enter A-", "Trap exit A+", "Trap exit A-",
                   "Trap enter B-", "Trap enter B+", "Trap exit B-", "Trap exit B+",
                   "Trap enter C+", "Trap enter C-", "Trap exit C+", "Trap exit C-"}));
  for (size_t i = 0; i < crowd.size(); ++i)
    EXPECT_NEAR(Vector3::Distance(crowd[i]->Position(), before[i]), 0, 1e-3f)
        << "a trigger never pushes " << names[i];
}

// What a test sphere carries besides its collider. None means no Rigidbody at all, hence static;
// Floating is a Rigidbody with none of the special flags, hence an ordinary dynamic body.
enum class Body { None, Kinematic, Floating, Crowd, Effect };

// One pairing of two overlapping spheres. The expected lines leave out stays, which the test
// counts separately.
struct PairCase {
  const char* what;
  bool aTrigger;
  Body aBody;
  bool bTrigger;
  Body bBody;
  Lines expected;
};

class PairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Creates one side of the pair with the collider's default radius of 0.5. Gravity is off for
  // every body, so nothing falls out of the contact while the test runs.
  void Sphere(const std::string& name, Vector3 at, bool trigger, Body body) {
    GameObject& go = Object(name, at);
    auto& s = go.AddComponent<SphereCollider>();
    s.SetIsTrigger(trigger);
    if (body != Body::None) {
      auto& rb = go.AddComponent<Rigidbody>();
      rb.SetIsKinematic(body == Body::Kinematic);
      rb.SetIsCrowd(body == Body::Crowd);
      rb.SetIsEffect(body == Body::Effect);
      rb.SetUseGravity(false);
    }
    Listen(go);
  }
};

TEST_P(PairTest, ReportsOnlyWhenARigidbodyIsInvolved) {
  const PairCase& c = GetParam();
  // The centres are 0.5 apart and the radii add up to 1, so the spheres overlap from the very
  // first step and nothing has to move for a contact to begin.
  Sphere("A", {0, 0, 0}, c.aTrigger, c.aBody);
  Sphere("B", {0.5f, 0, 0}, c.bTrigger, c.bBody);
  Step(3);
  EXPECT_EQ(Matching(" stay ", false), c.expected);
  // The || binds tighter than the ?:, so silent pairs and solid pairs both expect no stays. A
  // touching trigger pair enters in the first of the three steps and stays in the other two,
  // reported to both sides: 2 * 2 = 4.
  EXPECT_EQ(Matching(" stay ").size(), c.expected.empty() || !(c.aTrigger || c.bTrigger) ? 0u : 4u);
}

// A is created before B, so its line comes first in both lists.
const Lines kEntered{"A enter B", "B enter A"};
const Lines kHit{"A hit B", "B hit A"};
// With a trigger in the pair, a Rigidbody on either side is enough, even a kinematic one. Two
// solids need at least one body that is not kinematic. Crowd and effect bodies ignore their own
// kind and each other, yet still hit floating bodies and static colliders.
INSTANTIATE_TEST_SUITE_P(
    Physics, PairTest,
    ::testing::Values(
        PairCase{"trigger on trigger, one kinematic", true, Body::None, true, Body::Kinematic,
                 kEntered},
        PairCase{"trigger on trigger, both kinematic", true, Body::Kinematic, true, Body::Kinematic,
                 kEntered},
        PairCase{"trigger on trigger, one floating", true, Body::Floating, true, Body::None,
                 kEntered},
        PairCase{"kinematic solid in a static trigger", true, Body::None, false, Body::Kinematic,
                 kEntered},
        PairCase{"static trigger on static trigger", true, Body::None, true, Body::None, {}},
        PairCase{"static trigger on static solid", true, Body::None, false, Body::None, {}},
        PairCase{"kinematic solid on static solid", false, Body::None, false, Body::Kinematic, {}},
        PairCase{"kinematic solids", false, Body::Kinematic, false, Body::Kinematic, {}},
        PairCase{"floating solid on static solid", false, Body::None, false, Body::Floating, kHit},
        PairCase{"crowd solids", false, Body::Crowd, false, Body::Crowd, {}},
        PairCase{"crowd solid on floating solid", false, Body::Floating, false, Body::Crowd, kHit},
        PairCase{"crowd solid on kinematic solid", false, Body::Kinematic, false, Body::Crowd,
                 kHit},
        PairCase{"crowd solid on static solid", false, Body::None, false, Body::Crowd, kHit},
        PairCase{"crowd solid in a static trigger", true, Body::None, false, Body::Crowd, kEntered},
        PairCase{"crowd solid on effect solid", false, Body::Effect, false, Body::Crowd, {}},
        PairCase{"effect solids", false, Body::Effect, false, Body::Effect, {}},
        PairCase{"effect solid on floating solid", false, Body::Effect, false, Body::Floating,
                 kHit},
        PairCase{"effect solid on static solid", false, Body::None, false, Body::Effect, kHit}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in a parameter name and needs each
      // name to be unique. A comma followed by a space becomes two underscores. The cast is needed
      // because isalnum is undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// One way for a visitor to stop touching a trigger. The action is a plain function pointer, so the
// lambdas in the table cannot capture and get the world and the visitor as arguments.
struct LeaveCase {
  const char* what;
  void (*act)(World& world, GameObject& visitor);
  bool atOnce;  // reported by the action itself, not by the next step
  Lines expected;
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingATriggerEndsTheContactOnceWhileBothCanBeNamed) {
  const LeaveCase& c = GetParam();
  GameObject& zone = Object("Zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>().SetIsTrigger(true);
  Listen(zone);
  GameObject& visitor = Object("Visitor", {0.2f, 0, 0});
  visitor.AddComponent<SphereCollider>();
  visitor.AddComponent<Rigidbody>().SetIsKinematic(true);
  Listen(visitor);
  // The zone's box has its default size of 1 and the visitor sits 0.2 from its centre, so they
  // touch at once. Clearing the journal afterwards drops the entries and leaves only what the
  // action causes.
  Step(2);
  journal.clear();

  c.act(world, visitor);
  world.Frame(0);  // ends the frame: destroys happen, no step
  // Frame(0) also completes a deferred Destroy, so by now each action marked atOnce must have
  // written its lines and the others none. The same list is checked again after three more steps,
  // which catches an exit that is reported twice.
  EXPECT_EQ(journal, c.atOnce ? c.expected : Lines{});
  Step(3);
  EXPECT_EQ(Matching(" stay ", false), c.expected);
}

// When the whole visitor is destroyed or deactivated, only Zone is left to hear of it. When just a
// component goes, the visitor's object still listens and both sides report. Without its Rigidbody
// the visitor is a static solid in a static trigger, a pair that gives no reports, so the contact
// ends at the next step.
INSTANTIATE_TEST_SUITE_P(
    Physics, LeaveTest,
    ::testing::Values(
        LeaveCase{"object_destroyed",
                  [](World& w, GameObject& v) { w.Destroy(v); },
                  true,
                  {"Zone exit Visitor"}},
        LeaveCase{"object_deactivated",
                  [](World&, GameObject& v) { v.SetActive(false); },
                  false,
                  {"Zone exit Visitor"}},
        LeaveCase{"collider_disabled",
                  [](World&, GameObject& v) { v.GetComponent<Collider>()->SetEnabled(false); },
                  false,
                  {"Zone exit Visitor", "Visitor exit Zone"}},
        LeaveCase{"collider_destroyed",
                  [](World& w, GameObject& v) { w.DestroyImmediate(*v.GetComponent<Collider>()); },
                  true,
                  {"Zone exit Visitor", "Visitor exit Zone"}},
        LeaveCase{"rigidbody_destroyed",
                  [](World& w, GameObject& v) { w.DestroyImmediate(*v.GetComponent<Rigidbody>()); },
                  false,
                  {"Zone exit Visitor", "Visitor exit Zone"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Destroys whatever enters its trigger, from inside the report.
class Shredder : public Behaviour {
  LUMP_COMPONENT(Shredder)
 public:
  // The other object is gone before this call returns, while reports from the same step may still
  // be waiting to be delivered. Those must be dropped if they name it.
  void OnTriggerEnter(Collider& other) override { world().DestroyImmediate(other.gameObject()); }
};

TEST_F(PhysicsTest, ObjectsDestroyedByAReportAreNamedByNoLaterReport) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>().SetIsTrigger(true);
  // The listener is added before the shredder, and the expected lines have each entry written
  // ahead of the exit that the destruction sets off.
  Listen(zone);
  zone.AddComponent<Shredder>();
  for (const char* name : {"V1", "V2"}) {
    GameObject& v = Object(name, {0, 0, 0});
    v.AddComponent<SphereCollider>();
    v.AddComponent<Rigidbody>().SetIsKinematic(true);
    Listen(v);
  }
  Step(3);
  // Each destruction makes Zone report the exit at once, between the two entries. The line "V1
  // enter Zone" is absent because V1 no longer exists when its turn would come; the same holds for
  // V2.
  EXPECT_EQ(journal, (Lines{"Zone enter V1", "Zone exit V1", "Zone enter V2", "Zone exit V2"}));
  EXPECT_EQ(world.GameObjectCount(), 1);
}

TEST_F(PhysicsWorldTest, ScalingAParentGrowsTheShapesAndBoundsOfItsChildren) {
  // The wall is 1 thick around x = 3, so its near face is at x = 2.5. The sphere reaches only x =
  // 1 at first, and 3 once its parent is scaled by 3.
  GameObject& wall = Object("Wall", {3, 0, 0});
  wall.AddComponent<BoxCollider>().SetSize({1, 4, 4});
  GameObject& lump = Object("Lump", {0, 0, 0});
  lump.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& core = Object("Core", {0, 0, 0}, &lump.transform());
  auto& sphere = core.AddComponent<SphereCollider>();
  sphere.SetRadius(1);
  sphere.SetCenter({0, 0.5f, 0});
  sphere.SetIsTrigger(true);
  Listen(core);
  Step(2);
  EXPECT_TRUE(journal.empty());

  lump.transform().SetLocalScale({3, 3, 3});
  // Read before any step: the bounds follow the transform as it is now, not as the simulation last
  // saw it.
  Bounds grown = sphere.Bounds();
  EXPECT_NEAR(grown.extents.x, 3, 1e-5f);
  EXPECT_NEAR(grown.center.y, 1.5f, 1e-5f) << "the centre scales too";
  Step();
  EXPECT_EQ(journal, (Lines{"Core enter Wall"}));
  RaycastHit hit;
  // The scaled sphere is centred at y = 1.5 with radius 3, so a ray from z = -10 meets it at z =
  // -3, after 7 units. It is a trigger, which this call sees without being asked to.
  ASSERT_TRUE(physics->Raycast({0, 1.5f, -10}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7, 1e-3f);
  // The collider sits on Core but the Rigidbody on Lump, and transform() prefers the body's.
  EXPECT_EQ(hit.transform(), &lump.transform()) << "the hit names the body";
}

TEST_F(PhysicsWorldTest, FrozenRotationsKeepCapsulesUprightWhenTheyCollide) {
  struct Case {
    RigidbodyConstraints constraints;
    bool upright;
  };
  for (Case c :
       {Case{RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ, true},
        Case{RigidbodyConstraints::None, false}}) {
    // A separate world for each case, so the second run does not start among the first run's
    // bodies.
    World w;
    w.Install(std::make_unique<PhysicsWorld>(w));
    GameObject& ground = w.CreateGameObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    std::vector<Rigidbody*> pair;
    for (float x : {-1.0f, 1.0f}) {
      GameObject& go = w.CreateGameObject("Human");
      // The small z offset puts the two at -0.1 and 0.1, so they meet off centre instead of in a
      // perfectly balanced push.
      go.transform().SetPosition({x, 0, x * 0.1f});
      auto& capsule = go.AddComponent<CapsuleCollider>();
      capsule.SetRadius(0.3f);
      capsule.SetHeight(1.8f);
      capsule.SetCenter({0, 0.9f, 0});
      pair.push_back(&go.AddComponent<Rigidbody>());
      pair.back()->SetConstraints(c.constraints);
    }
    // Walk into each other at chest height, as humans do, for two seconds.
    for (int i = 0; i < 100; ++i) {
      for (Rigidbody* h : pair) {
        // Only the horizontal part is driven. Keeping the current vertical speed lets gravity and
        // the ground go on acting on the body.
        float vy = h->Velocity().y;
        // The direction is chosen from the current position on every step, so each body keeps
        // pressing towards x = 0 even after being pushed across it.
        h->SetVelocity({h->Position().x < 0 ? 2.0f : -2.0f, vy, 0});
      }
      w.Frame(w.Time().FixedDeltaTime());
    }
    for (Rigidbody* h : pair) {
      // The angle between the up axes, in degrees, measures leaning only; a turn about y, which
      // stays free in both cases, does not count.
      float tilt = Vector3::Angle(h->transform().Up(), Vector3::Up());
      if (c.upright)
        EXPECT_LT(tilt, 0.1f);
      else
        EXPECT_GT(tilt, 5.0f);
    }
  }
}

TEST_F(PhysicsWorldTest, RaysHitMissAndSkipTriggersOnRequest) {
  GameObject& wall = Object("Wall", {0, 0, 10});
  wall.AddComponent<BoxCollider>().SetSize({4, 4, 2});
  GameObject& mist = Object("Mist", {0, 0, 5});
  mist.AddComponent<SphereCollider>().SetIsTrigger(true);
  struct Case {
    Vector3 origin, direction;
    float maxDistance;
    QueryTriggerInteraction triggers;
    const char* hit;  // null for a miss
    float distance;
  };
  const float kFar = std::numeric_limits<float>::infinity();
  // Mist spans z 4.5 to 5.5 and Wall z 9 to 11, up to y = 2. The second ray has a direction of
  // length 3 yet still expects 9, so distances are in world units. The third stops at 8, short of
  // the wall; the fifth passes above both; the last comes from behind and meets the far face at
  // 11, 9 units from z = 20.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, kFar, QueryTriggerInteraction::Collide, "Mist", 4.5f},
      {{0, 0, 0}, {0, 0, 3}, kFar, QueryTriggerInteraction::Ignore, "Wall", 9},
      {{0, 0, 0}, {0, 0, 1}, 8, QueryTriggerInteraction::Ignore, nullptr, 0},
      {{0, 0, 0}, {0, 0, -1}, kFar, QueryTriggerInteraction::Collide, nullptr, 0},
      {{0, 3, 0}, {0, 0, 1}, kFar, QueryTriggerInteraction::Collide, nullptr, 0},
      {{0, 1, 20}, {0, 0, -1}, kFar, QueryTriggerInteraction::Collide, "Wall", 9},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool any = physics->Raycast(Ray(c.origin, c.direction), hit, c.maxDistance, c.triggers);
    // An assertion rather than an expectation, because a wrong miss would leave hit.collider null
    // for the lines below.
    ASSERT_EQ(any, c.hit != nullptr) << c.origin.y << " " << c.direction.z;
    if (!any) continue;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction.Normalized() * c.distance), 0,
                1e-3f);
    // Every hit here is straight along z, so the surface normal points back against the ray.
    EXPECT_NEAR(hit.normal.z, c.direction.z > 0 ? -1 : 1, 1e-3f);
  }
}

TEST_F(PhysicsWorldTest, FlagChangesTakeEffectAtTheNextStep) {
  Listen(Ground());
  GameObject& ball = Object("Ball", {0, 0.5f, 0});
  auto& sphere = ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<Rigidbody>();
  Listen(ball);
  Step(10);
  journal.clear();

  // The flag is changed while the two are touching. The step that follows ends the solid contact
  // and begins a trigger contact for the same pair, so all four lines come from one step.
  sphere.SetIsTrigger(true);
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(journal, (Lines{"Ground part Ball", "Ball part Ground", "Ground enter Ball",
                            "Ball enter Ground"}))
      << "exits come before entries";
  Step(60);
  EXPECT_LT(ball.transform().Position().y, -1) << "a trigger falls through";
  EXPECT_EQ(Matching(" exit "), (Lines{"Ground exit Ball", "Ball exit Ground"}));

  // The ball is in mid-fall here, so an unchanged height shows that becoming kinematic also stops
  // the motion it had.
  body.SetIsKinematic(true);
  float y = ball.transform().Position().y;
  Step(10);
  EXPECT_FLOAT_EQ(ball.transform().Position().y, y) << "a kinematic body stays where it is put";
}

TEST_F(PhysicsWorldTest, KinematicBodyParentedUnderAMovingBodyFollowsIt) {
  Ground();
  GameObject& lump = Object("Lump", {0, 0.5f, 0});
  lump.AddComponent<SphereCollider>();
  auto& lumpBody = lump.AddComponent<Rigidbody>();
  lumpBody.SetConstraints(RigidbodyConstraints::FreezeRotation);  // it slides, never rolls
  GameObject& core = Object("Core", {0, 0.5f, 0}, &lump.transform());
  // The capsule's side is at 0.8 - 0.3 = 0.5, exactly where the lump's sphere ends, so the two
  // start side by side without overlapping.
  Rigidbody& victim = Human("Victim", {0.8f, 0, 0});
  Step(10);

  // Caught: frozen, a trigger, carried inside the core.
  victim.SetIsKinematic(true);
  victim.SetUseGravity(false);
  victim.GetComponent<Collider>()->SetIsTrigger(true);
  // The checks below expect the victim to keep its world position when it is reparented: it stays
  // 0.8 ahead of the lump.
  victim.transform().SetParent(&core.transform());
  for (int i = 0; i < 50; ++i) {
    // Set anew on every step so that friction with the ground cannot bring the lump to rest.
    lumpBody.SetVelocity({2, lumpBody.Velocity().y, 0});
    Step();
  }
  float moved = lump.transform().Position().x;
  EXPECT_GT(moved, 1.5f);
  EXPECT_NEAR(victim.Position().x, 0.8f + moved, 1e-3f);
  RaycastHit hit;
  // At y = 1.2 the ray passes over the lump, whose top is at 1, and Core has no collider, so the
  // victim is the first thing it can meet. Its near side is 0.3 before its centre, hence 0.5 +
  // moved.
  ASSERT_TRUE(physics->Raycast({-10, 1.2f, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &victim.gameObject());
  EXPECT_NEAR(hit.point.x, 0.5f + moved, 1e-3f) << "the Bullet body went along";
}

TEST_F(PhysicsWorldTest, ChildCollidersMakeOneBodyAndReportToItsObjectToo) {
  Listen(Ground());
  GameObject& bar = Object("Bar", {0, 3, 0});
  auto& body = bar.AddComponent<Rigidbody>();
  Listen(bar);
  for (float x : {-1.0f, 1.0f}) {
    // The position is in world space even though a parent is given: the ends start level with the
    // bar, which is why it too comes to rest at 0.5.
    GameObject& end = Object(x < 0 ? "Left" : "Right", {x, 3, 0}, &bar.transform());
    end.AddComponent<SphereCollider>().SetRadius(0.5f);
    Listen(end);
  }
  Step(150);
  EXPECT_NEAR(bar.transform().Position().y, 0.5f, 0.02f) << "both ends rest on the ground";
  EXPECT_NEAR(bar.transform().Up().y, 1, 1e-3f);
  EXPECT_EQ(bar.transform().GetChild(0).gameObject().GetComponent<Collider>()->AttachedRigidbody(),
            &body);
  std::vector<std::string> hits = Matching(" hit ");
  std::sort(hits.begin(), hits.end());  // both ends land in the same step
  // A hit on a child collider is reported to the child and again to the object holding the
  // Rigidbody, so Bar gets one line for each end. Ground gets the collider's own object as the
  // other side, never Bar.
  EXPECT_EQ(hits, (Lines{"Bar hit Ground", "Bar hit Ground", "Ground hit Left", "Ground hit Right",
                         "Left hit Ground", "Right hit Ground"}));
}

TEST_F(PhysicsWorldTest, AddingAndRemovingARigidbodyTurnsAStaticColliderDynamicAndBack) {
  Ground();
  GameObject& crate = Object("Crate", {0, 3, 0});
  crate.AddComponent<BoxCollider>();
  Step(10);
  EXPECT_EQ(crate.transform().Position().y, 3) << "static";
  auto& body = crate.AddComponent<Rigidbody>();
  Step(100);
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f) << "fell";
  // Only the Rigidbody goes; the collider stays behind as a static one. The move comes after that,
  // so the ray below checks that a static shape follows its transform: the box's top is at 3 + 0.5
  // = 3.5.
  world.DestroyImmediate(body);
  crate.transform().SetPosition({0, 3, 0});
  Step(10);
  EXPECT_EQ(crate.transform().Position().y, 3) << "static again";
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f) << "and where its transform put it";
}

// A crowd leaving together goes out of the simulation in one batch; what
// stays, or comes back in the same frame, keeps colliding and is hit by rays.
TEST_F(PhysicsWorldTest, ACrowdDestroyedTogetherLeavesWhileWhatStaysOrComesBackRemains) {
  Ground();
  GameObject& level = Object("Level", {0, 0, 0});
  std::vector<Rigidbody*> crowd;
  // The row runs along x from -10 to 9.5 at z = 0, clear of the two bodies at z = 5 and -5 that
  // must survive.
  for (int i = 0; i < 40; ++i) crowd.push_back(&Human("Human", {-10.0f + 0.5f * i, 0, 0}));
  for (Rigidbody* h : crowd) h->transform().SetParent(&level.transform(), true);
  Rigidbody& stays = Human("Stays", {0, 0, 5});
  Rigidbody& comesBack = Human("ComesBack", {0, 0, -5});
  Step(20);
  // No frame runs between these three calls or before the rays below, so the queries must already
  // see both the removal and the return.
  comesBack.gameObject().SetActive(false);
  world.DestroyImmediate(level);
  comesBack.gameObject().SetActive(true);
  RaycastHit hit;
  // The ray goes from z = -1 to 1 and crosses the row where its first body was placed.
  EXPECT_FALSE(physics->Raycast({-10, 1, -1}, {0, 0, 1}, hit, 2)) << "the crowd is gone";
  for (Rigidbody* body : {&stays, &comesBack}) {
    Vector3 at = body->transform().Position();
    // It starts 3 in front of the body at height 1 and meets the capsule after about 2.7, within
    // the limit of 5.
    ASSERT_TRUE(physics->Raycast(at + Vector3{0, 1, -3}, {0, 0, 1}, hit, 5));
    EXPECT_EQ(&hit.transform()->gameObject(), &body->gameObject());
  }
  Step(50);
  for (Rigidbody* body : {&stays, &comesBack})
    EXPECT_NEAR(body->transform().Position().y, 0, 0.05f) << "still standing on the ground";
}

}  // namespace
}  // namespace lump

namespace lump {
namespace {

// The settings' ground plane: bodies stand on it; it reports nothing and rays pass through it.
TEST(PhysicsGroundPlane, BodiesStandOnItSilentlyAndRaysPassThrough) {
  World world;
  auto& physics = world.Install(
      std::make_unique<PhysicsWorld>(world, PhysicsSettings{.groundPlaneHeight = 0.0f}));
  std::vector<std::string> journal;
  GameObject& ball = world.CreateGameObject("Ball");
  ball.transform().SetPosition({0, 2, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<ContactJournal>().lines = &journal;
  for (int i = 0; i < 150; ++i) world.Frame(world.Time().FixedDeltaTime());
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(journal.empty());
  RaycastHit hit;
  // At x = 3 there is only the plane below, so the ray must miss. The next one, at x = 0, finds
  // the ball, which shows that the first miss is not due to rays failing altogether.
  EXPECT_FALSE(physics.Raycast(Vector3{3, 5, 0}, Vector3::Down(), hit));
  EXPECT_TRUE(physics.Raycast(Vector3{0, 5, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.collider, ball.GetComponent<SphereCollider>());
}

}  // namespace
}  // namespace lump

namespace lump {
namespace {

// Crowd bodies meet no ground plane in Bullet, yet stand, walk, slide and meet
// walls on it as any body does.
class CrowdOnGroundPlane : public ::testing::Test {
 protected:
  CrowdOnGroundPlane() {
    world.Install(
        std::make_unique<PhysicsWorld>(world, PhysicsSettings{.groundPlaneHeight = 0.0f}));
    GameObject& go = world.CreateGameObject("Human");
    // Starts 1 above the plane, so tests that need it standing first play a second to let it land.
    go.transform().SetPosition({0, 1, 0});
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0, 0.9f, 0});
    body = &go.AddComponent<Rigidbody>();
    body->SetIsCrowd(true);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  }
  // Steps for `seconds`, setting the walking velocity `walk` on every step unless it is null.
  void Play(float seconds, const Vector3* walk = nullptr) {
    const float step = world.Time().FixedDeltaTime();
    // The added 0.5 rounds to the nearest count. With a step of 0.02, one second divided in
    // floating point may come out just under 50, and plain truncation would lose a step.
    for (int i = 0; i < static_cast<int>(seconds / step + 0.5f); ++i) {
      if (walk) body->SetVelocity({walk->x, body->Velocity().y, walk->z});
      world.Frame(step);
    }
  }
  World world;
  // Not owned: it points to a component that lives in the world above.
  Rigidbody* body = nullptr;
};

TEST_F(CrowdOnGroundPlane, FallsOntoItAndStandsThere) {
  Play(1);
  EXPECT_NEAR(body->Position().y, 0, 1e-3f);
  EXPECT_NEAR(body->Velocity().y, 0, 1e-3f);
  // A second stretch of standing catches a slow drift that the first check would be too early to
  // show.
  Play(1);
  EXPECT_NEAR(body->Position().y, 0, 1e-3f) << "it does not sink while standing";
}

TEST_F(CrowdOnGroundPlane, WalksAtItsVelocityAndStopsAtAWall) {
  GameObject& wall = world.CreateGameObject("Wall");
  wall.transform().SetPosition({4, 1, 0});
  // Half of its thickness of 1 puts the near face at x = 3.5, so a capsule of radius 0.3 must stop
  // with its centre at 3.2. Unhindered, three seconds at speed 2 would carry it to 6.
  wall.AddComponent<BoxCollider>().SetSize({1, 2, 10});
  Play(1);
  const Vector3 walk{2, 0, 0};
  Play(1, &walk);
  EXPECT_NEAR(body->Position().x, 2, 0.05f);
  Play(2, &walk);
  EXPECT_NEAR(body->Position().x, 4 - 0.5f - 0.3f, 0.05f) << "held at the wall's face";
  EXPECT_NEAR(body->Position().y, 0, 1e-3f);
}

TEST_F(CrowdOnGroundPlane, SlidesToAStopWhenNothingDrivesIt) {
  Play(1);
  // Set once and not repeated, so whatever happens next is the ground's doing. The lower bound
  // below rules out an instant stop, the upper one a slide without friction.
  body->SetVelocity({1, 0, 0});
  Play(0.2f);
  const float sliding = body->Velocity().x;
  EXPECT_GT(sliding, 0.1f);
  EXPECT_LT(sliding, 0.9f) << "the ground's friction slows it";
  Play(1);
  EXPECT_NEAR(body->Velocity().Magnitude(), 0, 1e-3f);
}

}  // namespace
}  // namespace lump

namespace lump {
namespace {

// Writing bodies back costs nothing for one that stayed put, and a walker
// that only moved keeps the turn its transform has.
TEST(PhysicsWriteBack, AnAwakeBodyThatStaysPutLeavesItsTransformAlone) {
  World world;
  world.Install(std::make_unique<PhysicsWorld>(world));
  GameObject& go = world.CreateGameObject("Floating");
  go.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 30, 0));
  go.AddComponent<SphereCollider>();
  auto& body = go.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  const float step = world.Time().FixedDeltaTime();
  // Two frames let the body enter the simulation before the stamp is taken, so any change made at
  // that point is not counted.
  world.Frame(step);
  world.Frame(step);
  const uint64_t stamp = go.transform().ChangeStamp();
  for (int i = 0; i < 10; ++i) world.Frame(step);
  // Without this check the test could pass for the wrong reason, since a sleeping body would leave
  // the stamp alone too.
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_EQ(go.transform().ChangeStamp(), stamp);
  body.SetVelocity({1, 0, 0});
  for (int i = 0; i < 10; ++i) world.Frame(step);
  // Ten steps at speed 1 move it by 10 * step. The turn of 30 degrees must come through these
  // position writes unchanged.
  EXPECT_NEAR(go.transform().Position().x, 1 + 10 * step, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(go.transform().Rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.01f);
}

}  // namespace
}  // namespace lump
