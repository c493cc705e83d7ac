/*
 * Runs small scenes through a real World and checks what behaviours, references, tag look-ups and
 * services do, then tests Event and Subscription on their own. Most lifecycle tests attach a
 * Recorder, advance the world with Frame and compare the shared journal with the exact list of
 * callbacks expected. A journal is declared before its world, since destroying the world can still
 * write to it. Clearing the journal between steps limits each comparison to what the latest step
 * caused. Frames of 0.02 seconds are used where one fixed step per frame is wanted.
 */
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include "platform/core/enabled_components.h"
#include "platform/core/event.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lump {
namespace {

// Records every callback it receives into a shared journal.
class Recorder : public Behaviour {
  LUMP_COMPONENT(Recorder)
 public:
  // Not owned. While it is null, callbacks are dropped without a trace, so it must be set before
  // the first callback a test wants to see.
  std::vector<std::string>* journal = nullptr;
  std::string label = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// Switches another object off from its Start.
class StartSwitcher : public Behaviour {
  LUMP_COMPONENT(StartSwitcher)
 public:
  GameObject* target = nullptr;
  // The target has no null check: it must be set before the frame that runs Start.
  void Start() override { target->SetActive(false); }
};

// A service the engine does not name.
class TestService {
 public:
  // This name ends up in the error text of Require, which the services test compares word for
  // word.
  static const char* TypeName() { return "TestService"; }
};

// Plays a sound every frame, in a world that may have no sound.
class SoundUser : public Behaviour {
  LUMP_COMPONENT(SoundUser)
 public:
  int updates = 0;
  void Update() override {
    // Counted before the call below, which throws when no audio is installed, so the count shows
    // that Update was entered even if it failed.
    ++updates;
    world().Audio();
  }
};

// Journal must be known before Awake, so a template sets it up for cloning.
Recorder& AddRecorder(GameObject& go, std::vector<std::string>& journal, std::string label) {
  // On an inactive object AddComponent holds Awake back. Journal and label are therefore in place
  // when SetActive(true) sends Awake and OnEnable, and both get recorded.
  go.SetActive(false);
  auto& r = go.AddComponent<Recorder>();
  r.journal = &journal;
  r.label = std::move(label);
  go.SetActive(true);
  return r;
}

// Both wait for their first Start in one frame; the first one's Start switches
// the second off before its turn, so the second never starts, and starts once
// when it is switched on again.
TEST(World, AStartThatSwitchesOffABehaviourStillWaitingSkipsIt) {
  std::vector<std::string> j;
  World world;
  GameObject& switcher = world.CreateGameObject("S");
  GameObject& other = world.CreateGameObject("O");
  switcher.AddComponent<StartSwitcher>().target = &other;
  AddRecorder(other, j, "o");
  j.clear();
  world.Frame(0.02f);
  // OnDisable alone shows that the pending Start was dropped, and that neither FixedUpdate nor
  // Update reached the object later in the same frame.
  EXPECT_EQ(j, (std::vector<std::string>{"o.OnDisable"}));
  j.clear();
  other.SetActive(true);
  world.Frame(0.02f);
  // Start is still owed after the skipped frame and comes before the first FixedUpdate and Update.
  // Awake is missing because it already ran inside AddRecorder.
  EXPECT_EQ(j, (std::vector<std::string>{"o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update"}));
}

TEST(World, LifecycleOrderFromCreationToDestruction) {
  std::vector<std::string> j;  // outlives the world, which reports into it as it goes
  World world;
  GameObject& go = world.CreateGameObject("A");
  AddRecorder(go, j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  j.clear();
  world.Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update"}));
  j.clear();
  world.Destroy(go);
  EXPECT_TRUE(j.empty()) << "Destroy waits for the end of the frame";
  // Taken after Destroy was called: the object is only queued, so the handle is still good until
  // the next frame ends.
  Ref<GameObject> ref(go);
  // A frame of no length runs no fixed step but still updates, so the queued object gets one last
  // Update before its OnDisable and OnDestroy.
  world.Frame(0.0f);
  EXPECT_EQ(j, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST(World, FixedUpdateRunsInCreationOrder) {
  std::vector<std::string> j;  // outlives the world, which reports into it as it goes
  World world;
  for (const char* name : {"first", "second", "third"})
    AddRecorder(world.CreateGameObject(name), j, name);
  j.clear();
  // A quarter is exact in binary, so a frame of the same length gives one step with no rounding to
  // worry about.
  world.Time().SetFixedDeltaTime(0.25f);
  world.Frame(0.25f);
  std::vector<std::string> fixed;
  // Start and Update lines share the journal; only the order of the fixed steps matters here.
  for (auto& line : j)
    if (line.find("FixedUpdate") != std::string::npos) fixed.push_back(line);
  EXPECT_EQ(fixed, (std::vector<std::string>{"first.FixedUpdate", "second.FixedUpdate",
                                             "third.FixedUpdate"}));
}

TEST(World, FixedStepsFollowTheAccumulator) {
  struct Case {
    float frame;
    float timeScale;
    std::vector<int> stepsPerFrame;
  };
  // Time left over carries into the next frame. With steps of 0.02, a frame of 0.05 runs 2 and
  // leaves 0.01; the next has 0.06 to spend and runs 3, leaving nothing, so the pattern repeats.
  // The last row has 50 steps' worth in each frame and is held to 8.
  const Case cases[] = {
      {0.01f, 1.0f, {0, 1, 0, 1}},  // half a step per frame
      {0.05f, 1.0f, {2, 3, 2, 3}},  // 2.5 steps per frame
      {0.02f, 0.5f, {0, 1, 0, 1}},  // slowed time
      {0.02f, 0.0f, {0, 0, 0, 0}},  // paused by time scale
      {1.00f, 1.0f, {8, 8, 8, 8}},  // clamped by the maximum frame time and the step cap
  };
  for (const Case& c : cases) {
    // A new world for each row, so no time left in the accumulator leaks from one case into the
    // next.
    World world;
    world.Time().SetTimeScale(c.timeScale);
    // Raised to the longest frame in the table, so no row exceeds the limit.
    world.Time().SetMaximumDeltaTime(1.0f);
    std::vector<int> steps;
    for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      world.Frame(c.frame);
      steps.push_back(world.FixedStepsLastFrame());
    }
    EXPECT_EQ(steps, c.stepsPerFrame) << "frame " << c.frame << " scale " << c.timeScale;
  }
}

TEST(World, GameTimeInsideAFixedStepIsTheFixedClock) {
  struct Probe : Behaviour {
    LUMP_COMPONENT(Probe)
   public:
    std::vector<double> seen;
    // Samples the clock from inside the step, where it must read the step's own time and not the
    // time of the frame.
    void FixedUpdate() override { seen.push_back(world().Time().GameTime()); }
  };
  World world;
  auto& p = world.CreateGameObject().AddComponent<Probe>();
  world.Frame(0.05f);
  // An assertion that stops the test, as the next lines index both entries.
  ASSERT_EQ(p.seen.size(), 2u);
  EXPECT_NEAR(p.seen[0], 0.02, 1e-9);
  EXPECT_NEAR(p.seen[1], 0.04, 1e-9);
  // Outside the steps the clock is back on frame time: the steps reached 0.04, the frame 0.05.
  EXPECT_NEAR(world.Time().GameTime(), 0.05, 1e-6);
}

// Carries one reference for inside the copied tree, one for outside it and a plain value, the
// three cases a copy has to tell apart. awakeCount is left out of Reflect because it records what
// happened to this instance and is not data to copy.
class Holder : public Behaviour {
  LUMP_COMPONENT(Holder)
 public:
  Ref<Transform> child;
  Ref<GameObject> outside;
  float speed = 1;
  int awakeCount = 0;
  void Reflect(FieldVisitor& v) override {
    v("child", child);
    v("outside", outside);
    v("speed", speed);
  }
  void Awake() override { ++awakeCount; }
};

TEST(World, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  World world;
  GameObject& external = world.CreateGameObject("External");
  GameObject& tmpl = world.CreateTemplate("Human");
  GameObject& tmplChild = world.CreateTemplate("Mesh", &tmpl.transform());
  tmplChild.transform().SetLocalPosition({0, 1, 0});
  auto& h = tmpl.AddComponent<Holder>();
  h.child = &tmplChild.transform();
  h.outside = &external;
  h.speed = 3;
  EXPECT_EQ(h.awakeCount, 0) << "templates never run";

  tmpl.transform().SetLocalPosition({5, 0, 0});
  GameObject& copy = world.Instantiate(tmpl);
  auto* ch = copy.GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  // The template's count was 0, so 1 means the copy woke exactly once.
  EXPECT_EQ(ch->awakeCount, 1);
  EXPECT_EQ(ch->speed, 3);
  // The copied reference must lead to the copy's own child; pointing at the template's child would
  // tie the copies together.
  EXPECT_EQ(ch->child.Get(), &copy.transform().GetChild(0));
  EXPECT_EQ(ch->outside.Get(), &external);
  // The child's local (0, 1, 0) is added to the root's (5, 0, 0), which shows that the copied
  // child hangs under the copied root.
  EXPECT_EQ(ch->child->Position(), (Vector3{5, 1, 0}));
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_FALSE(tmpl.ActiveInHierarchy());
}

TEST(World, DestroyImmediateNullsRefsOfTheObjectItsChildrenAndComponents) {
  World world;
  GameObject& parent = world.CreateGameObject("P");
  GameObject& child = world.CreateGameObject("C", &parent.transform());
  Ref<GameObject> parentRef(parent), childRef(child);
  // A handle to a component must go null too when the object that owns it is freed.
  Ref<Transform> childTransform(child.transform());
  world.DestroyImmediate(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childTransform);
  // The child is gone from the world's list as well, not merely detached from its parent.
  EXPECT_EQ(world.GameObjectCount(), 0);
}

TEST(World, DeactivationDisablesChildrenAndReactivationEnablesThem) {
  std::vector<std::string> j;  // outlives the world, which reports into it as it goes
  World world;
  GameObject& parent = world.CreateGameObject("P");
  GameObject& child = world.CreateGameObject("C", &parent.transform());
  AddRecorder(child, j, "c");
  j.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // Only the effective state follows the parent. The child's own flag stays on, which is why
  // switching the parent back on is enough to revive it.
  EXPECT_TRUE(child.ActiveSelf());
  parent.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST(World, DisabledBehaviourGetsNoUpdates) {
  std::vector<std::string> j;  // outlives the world, which reports into it as it goes
  World world;
  auto& r = AddRecorder(world.CreateGameObject(), j, "r");
  r.SetEnabled(false);
  // Drops the creation callbacks and whatever disabling recorded, so anything found later came
  // from the frame.
  j.clear();
  world.Frame(0.02f);
  EXPECT_TRUE(j.empty());
}

// An engine component with its own enabled flag, as colliders have.
class Switch : public Component {
  LUMP_COMPONENT(Switch)
 public:
  std::vector<std::string> calls;
  bool on = true;
  bool Enabled() const override { return on; }
  void Set(bool value) {
    // The flag changes before the notice, because Enabled() has to answer with the new value when
    // the engine asks.
    on = value;
    EnabledChanged();
  }
  void OnEnable() override { calls.push_back("OnEnable"); }
  void OnDisable() override { calls.push_back("OnDisable"); }
};

TEST(World, OwnEnabledFlagOfAComponentDrivesOnEnableAndOnDisable) {
  World world;
  GameObject& go = world.CreateGameObject();
  auto& s = go.AddComponent<Switch>();
  // Adding the component to an active object has already sent OnEnable, so this sends OnDisable.
  // The SetActive(false) that follows adds nothing, as the component is off by then.
  s.Set(false);
  go.SetActive(false);
  s.Set(true);  // inactive object: nothing yet
  go.SetActive(true);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"OnEnable", "OnDisable", "OnEnable"}));
}

TEST(World, ContactCallbacksAreFoundPerClass) {
  struct Listener : Behaviour {
    LUMP_COMPONENT(Listener)
   public:
    // An empty body is enough: what counts is that the class overrides the callback, not what it
    // does.
    void OnTriggerEnter(Collider&) override {}
    void OnCollisionExit(Collision&) override {}
  };
  static_assert(Behaviour::CallbacksOf<Listener>() == (kCallsTriggerEnter | kCallsCollisionExit));
  World world;
  auto& l = world.CreateGameObject().AddComponent<Listener>();
  // One shared bit suffices: the listener has no stay callback, but it has enter. The next check
  // shares no bit with it and is false.
  EXPECT_TRUE(l.Receives(kCallsTriggerEnter | kCallsTriggerStay));
  EXPECT_FALSE(l.Receives(kCallsTriggerStay | kCallsCollisionEnter));
}

TEST(World, FindWithTagSkipsInactiveObjects) {
  World world;
  GameObject& a = world.CreateGameObject("A");
  a.SetTag("Player");
  EXPECT_EQ(world.FindWithTag("Player"), &a);
  a.SetActive(false);
  // The object still carries the tag; being inactive is what hides it.
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

// The tag lists follow retagging, copying and destruction.
TEST(World, FindByTagFollowsRetagsCopiesAndDestruction) {
  World world;
  GameObject& a = world.CreateGameObject("A");
  GameObject& b = world.CreateGameObject("B");
  GameObject& c = world.CreateGameObject("C");
  for (GameObject* go : {&a, &b, &c}) go->SetTag("Human");
  GameObject& copy = world.Instantiate(b);
  // The Human list goes from [a, b, c, copy] to [a, copy, c] here, and to [c, copy] once a is
  // destroyed. Such moves make the order unreliable, so both sides are sorted before they are
  // compared.
  b.SetTag("Player");
  world.DestroyImmediate(a);
  std::vector<GameObject*> humans;
  world.FindGameObjectsWithTag("Human", humans);
  std::sort(humans.begin(), humans.end());
  std::vector<GameObject*> expected{&c, &copy};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(humans, expected);
  EXPECT_EQ(world.FindWithTag("Player"), &b);
  EXPECT_EQ(copy.Tag(), "Human");
  // This tag had objects that have since left it, while Nobody never had one; an emptied list and
  // a missing list must both give null.
  EXPECT_EQ(world.FindWithTag("Untagged"), nullptr);
  EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
  world.CreateGameObject("Fresh");
  // A new object starts under Untagged, so the emptied list has to take entries again.
  EXPECT_NE(world.FindWithTag("Untagged"), nullptr);
}

class Shape : public Behaviour {
 public:
  static const char* TypeName() { return "Shape"; }
};
class Listener {
 public:
  virtual void Heard() = 0;

 protected:
  // Protected and not virtual: nobody can delete a component through this interface.
  ~Listener() = default;
};
// With two bases, the Listener part may lie at another address than the component itself, so a
// look-up by interface has to convert the pointer properly.
class Circle final : public Shape, public Listener {
  LUMP_COMPONENT(Circle)
 public:
  void Heard() override {}
};
class Square final : public Shape {
  LUMP_COMPONENT(Square)
};

// GetComponent by the concrete type, a base class and an interface beside
// Component, asked in either order and on objects with and without a match.
TEST(World, GetComponentFindsConcreteTypesBasesAndInterfaces) {
  World world;
  GameObject& both = world.CreateGameObject("Both");
  Square& square = both.AddComponent<Square>();
  Circle& circle = both.AddComponent<Circle>();
  GameObject& bare = world.CreateGameObject("Bare");
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the remembered answers
    EXPECT_EQ(both.GetComponent<Circle>(), &circle);
    // Both components are shapes; the one added first wins.
    EXPECT_EQ(both.GetComponent<Shape>(), &square);
    EXPECT_EQ(both.GetComponent<Listener>(), static_cast<Listener*>(&circle));
    EXPECT_EQ(both.GetComponent<Transform>(), &both.transform());
    // The transform is the object's first component, ahead of those added by the test.
    EXPECT_EQ(both.GetComponent<Component>(), &both.transform());
    EXPECT_EQ(bare.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Listener>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Circle>(), nullptr);
  }
  std::vector<Shape*> shapes;
  both.GetComponents<Shape>(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{&square, &circle}));
  Circle& copied = *world.Instantiate(both).GetComponent<Circle>();
  // The original's answers are already remembered by now; the copy must still find its own circle.
  EXPECT_NE(&copied, &circle);
}

TEST(World, ForEachEnabledComponentSkipsInactiveObjectsAndDisabledComponents) {
  World world;
  GameObject& on = world.CreateGameObject("On");
  Switch& enabled = on.AddComponent<Switch>();
  // One switch is off by its own flag and the one below by its inactive parent, so each reason for
  // skipping is covered once.
  on.AddComponent<Switch>().Set(false);
  GameObject& parent = world.CreateGameObject("Parent");
  world.CreateGameObject("Child", &parent.transform()).AddComponent<Switch>();
  parent.SetActive(false);
  std::vector<Component*> seen;
  ForEachEnabledComponent(world, [&](Component& c) {
    // Objects carry other components too, such as their transform, which this test does not count.
    if (dynamic_cast<Switch*>(&c)) seen.push_back(&c);
  });
  EXPECT_EQ(seen, (std::vector<Component*>{&enabled}));
}

TEST(Event, HandlersRunInOrderAndMayBeRemovedDuringARaise) {
  Event<int> e;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference and reads it only during a
  // raise, after the real token has been stored.
  EventToken second = 0;
  e.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.Remove(second);
    e.Add([&](int) { calls.push_back("late"); });
  });
  second = e.Add([&](int) { calls.push_back("second"); });
  e.Raise(1);
  // The first raise removed "second" before its turn and added a "late" that had to wait. This one
  // calls that "late", while the one added now waits in turn, so it appears only once. Removing
  // the same token again does no harm.
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late"}));
  Event<> empty;
  empty.Raise();
}

TEST(Event, AThrowingHandlerLeavesTheEventUsable) {
  Event<> e;
  int calls = 0;
  EventToken thrower = e.Add([] { throw std::runtime_error("listener failed"); });
  e.Add([&] { ++calls; });
  // The exception reaches the caller, and the counting handler after it is not run in this raise.
  EXPECT_THROW(e.Raise(), std::runtime_error);
  e.Remove(thrower);  // swept at once: no raise is running any more
  e.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, ASubscriptionRemovesItsHandlerWhenItEnds) {
  Event<> e;
  std::vector<std::string> calls;
  // The name is captured by value because the parameter is gone once the factory returns; the list
  // outlives every handler and is captured by reference.
  auto note = [&](const char* who) { return [&calls, who] { calls.push_back(who); }; };
  Subscription kept = e.Subscribe(note("kept"));
  { Subscription scoped = e.Subscribe(note("scoped")); }
  Subscription reset = e.Subscribe(note("reset"));
  reset.Reset();
  Subscription moved = e.Subscribe(note("moved"));
  // The handler stays subscribed under its new holder, so "moved" is still called although the
  // first holder no longer owns anything.
  Subscription target = std::move(moved);
  Subscription replaced = e.Subscribe(note("replaced"));
  replaced = e.Subscribe(note("replacement"));  // the replaced one ends here
  // Declared separately so that the handler can refer to the subscription that will hold it.
  Subscription selfRemoving;
  selfRemoving = e.Subscribe([&] {
    calls.push_back("once");
    // The handler ends its own subscription while it is running, so "once" is recorded in the
    // first raise and missing from the second.
    selfRemoving.Reset();  // during the raise
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept", "moved", "replacement", "once", "kept",
                                             "moved", "replacement"}));
  EXPECT_TRUE(kept.IsActive());
  EXPECT_FALSE(moved.IsActive());
}

TEST(Event, ASubscriptionMayOutliveItsEvent) {
  Subscription outliving;
  {
    Event<int> e;
    outliving = e.Subscribe([](int) {});
    Event<int> copy = e;  // a copy takes the handler, not the subscription
    EXPECT_FALSE(copy.Empty());
  }
  // The copy took the handler along, yet the subscription follows only the event it was made from.
  EXPECT_FALSE(outliving.IsActive());
  outliving.Reset();  // the event is gone: nothing to remove, nothing touched
}

TEST(WorldServices, FindGivesNullAndRequireNamesWhatIsMissing) {
  World world;
  EXPECT_EQ(world.Find<TestService>(), nullptr);
  const std::pair<const char*, std::function<void()>> missing[] = {
      {"no AudioSystem installed in the world", [&] { world.Audio(); }},
      {"no PhysicsWorld installed in the world", [&] { world.Physics(); }},
      {"no TestService installed in the world", [&] { world.Require<TestService>(); }},
  };
  for (auto& [message, use] : missing) {
    try {
      use();
      // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << message;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  // The world takes ownership; the returned reference is the very object that Find and Require
  // must hand out from now on.
  TestService& installed = world.Install(std::make_unique<TestService>());
  EXPECT_EQ(world.Find<TestService>(), &installed);
  EXPECT_EQ(&world.Require<TestService>(), &installed);
}

TEST(WorldServices, AMissingServiceInACallbackIsLoggedNotFatal) {
  World world;
  // The world owns the sink, and the cast gets back the concrete type whose lines the test reads.
  auto& log = static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
  auto& user = world.CreateGameObject("User").AddComponent<SoundUser>();
  world.Frame(0.02f);
  world.Frame(0.02f);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>(
                2, "error: [SoundUser.Update] no AudioSystem installed in the world")));
  // Both frames entered Update, so a behaviour that throws is neither switched off nor removed.
  EXPECT_EQ(user.updates, 2) << "the game loop goes on";
}

}  // namespace
}  // namespace lump
