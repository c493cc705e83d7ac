/*
 * Exercises the small containers: the object pool, ring and stack buffers, the probability picker
 * and the child stack. Cases that need game objects build a World of their own, and the pool case
 * runs frames by hand because destruction takes effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/child_activation_stack_manager.h"
#include "foundation/probability_picker.h"
#include "foundation/ring_buffer.h"
#include "foundation/scene_object_pool.h"
#include "foundation/stack_buffer.h"
#include "platform/core/world.h"

namespace lump {
namespace {

class Icon : public Behaviour {
  LUMP_COMPONENT(Icon)
};

TEST(SceneObjectPool, HandsOutCopiesStrictlyInTurnUnderOneRoot) {
  World world;
  GameObject& prefab = world.CreateTemplate("Icon");
  prefab.transform().SetLocalPosition({1, 2, 3});
  Icon& icon = prefab.AddComponent<Icon>();
  SceneObjectPool<Icon> pool(icon, 3);
  ASSERT_EQ(pool.PoolObjects().size(), 3u);
  EXPECT_EQ(pool.RootObj()->Name(), "GameObject");
  EXPECT_EQ(pool.RootObj()->transform().ChildCount(), 3);
  // The copy keeps the template's position although it now sits under the pool's root.
  EXPECT_EQ(pool.PoolObjects()[0]->transform().Position(), (Vector3{1, 2, 3}));
  std::vector<Icon*> picks;
  // Five picks from three copies show the turn wrapping round to the first after the third.
  for (int i = 0; i < 5; ++i) picks.push_back(pool.PickObject());
  const auto& o = pool.PoolObjects();
  EXPECT_EQ(picks,
            (std::vector<Icon*>{o[0].Get(), o[1].Get(), o[2].Get(), o[0].Get(), o[1].Get()}));

  pool.DestroyObjects();
  // The list is held by reference and its entries turn null once their objects are gone, so the
  // same entry is checked before and after the frame.
  EXPECT_NE(o[0].Get(), nullptr) << "at the end of the frame";
  world.Frame(0);
  EXPECT_EQ(o[0].Get(), nullptr);
  EXPECT_EQ(pool.PoolObjects().size(), 3u) << "the list is not emptied";
  pool.DestroyPool();
  world.Frame(0);
  EXPECT_EQ(pool.RootObj(), nullptr);
  // An empty pool has nothing to hand out and must return null.
  EXPECT_EQ(SceneObjectPool<Icon>(icon, 0).PickObject(), nullptr);
}

TEST(RingBufferAndStackBuffer, GoRoundAndComeBackInReverse) {
  auto shared = std::make_shared<std::vector<int>>(std::vector<int>{10, 11});
  RingBuffer<int> ring(shared);
  std::vector<int> got;
  for (int i = 0; i < 3; ++i) got.push_back(ring.GetItem());
  EXPECT_EQ(got, (std::vector<int>{10, 11, 10}));
  ring.AddItem(12);
  EXPECT_EQ(shared->size(), 3u) << "the given list itself";
  // After 10, 11, 10 the second item would be next, but it no longer exists.
  shared->resize(1);
  EXPECT_EQ(ring.GetItem(), 10) << "a shrunken list starts over";

  StackBuffer<std::string> stack;
  stack.Push("a");
  stack.Push("b");
  EXPECT_EQ(stack.Pop(), "b");
  EXPECT_EQ(stack.Count(), 1);
}

TEST(ProbabilityPicker, ComparesTheDrawStrictlyWithTheRunningSum) {
  Log log;
  auto& sink = static_cast<MemoryLogSink&>(log.AddSink(std::make_unique<MemoryLogSink>()));
  ProbabilityPicker<std::string> picker({{"first", 30}, {"second", 70}});
  struct Case {
    float draw;
    const char* data;
  };
  // The running sums are 30 and 100. A draw of 30 is not below 30 and goes to the second entry,
  // while 100 is below neither and gives an empty result.
  for (const Case& c : {Case{0, "first"}, Case{29.99f, "first"}, Case{30, "second"},
                        Case{99.99f, "second"}, Case{100, ""}})
    EXPECT_EQ(picker.Pick(c.draw, log), c.data) << c.draw;
  // Exactly one line is expected, so only the draw of 100 may warn.
  EXPECT_EQ(sink.Lines(),
            std::vector<std::string>{"warning: [ProbabilityPicker] invalid probabilites"});
  Random random(7);
  EXPECT_FALSE(picker.Sample(random, log).empty());
}

TEST(ChildActivationStackManager, RevealsChildrenInOrderAndStaysOnTheLast) {
  World world;
  GameObject& parent = world.CreateTemplate("Stack");
  // The children must exist before the copy is made, since Awake collects only those it finds.
  for (const char* name : {"A", "B"}) world.CreateGameObject(name, &parent.transform());
  parent.AddComponent<ChildActivationStackManager>();
  GameObject& live = world.Instantiate(parent);
  auto& stack = *live.GetComponent<ChildActivationStackManager>();
  EXPECT_EQ(stack.PoolCount(), 2);
  EXPECT_FALSE(live.transform().GetChild(0).gameObject().ActiveSelf());
  std::vector<std::string> shown;
  // The third call has no further child to show and returns B again.
  for (int i = 0; i < 3; ++i) shown.push_back(stack.ActivateNext()->Name());
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "B"}));
  // The index drops back to A, so B is hidden and is the next to be shown.
  stack.DisactivateCurrent();
  EXPECT_FALSE(live.transform().GetChild(1).gameObject().ActiveSelf());
  EXPECT_EQ(stack.ActivateNext()->Name(), "B");
}

}  // namespace
}  // namespace lump
