/*
 * Checks the list, array and scene object helpers on small inputs whose results can be worked out
 * by hand. The list tests cover empty input, order and a list that grows during a walk; the scene
 * test builds a small hierarchy and searches it both downwards and upwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/array_utilities.h"
#include "foundation/list_utilities.h"
#include "foundation/scene_object_utilities.h"
#include "platform/core/world.h"

namespace lump {
namespace {

TEST(ListUtilities, EmptyListsAndMissesGiveTheNeutralResults) {
  const std::vector<int> empty;
  const auto positive = [](int v) { return v > 0; };
  EXPECT_EQ(ListUtilities::First(empty), 0);
  EXPECT_EQ(ListUtilities::Last(empty), 0);
  EXPECT_FALSE(ListUtilities::Some(empty, positive));
  EXPECT_TRUE(ListUtilities::Every(empty, positive));
  EXPECT_EQ(ListUtilities::Find(empty, positive), 0);
  EXPECT_EQ(ListUtilities::FindIndex(std::vector<int>{-1, -2}, positive), -1);
  EXPECT_EQ(ListUtilities::Average(empty, [](int v) { return float(v); }), 0);
  std::vector<int> queue;
  // Starts non-zero to show that a failed shift still overwrites the output.
  int out = 5;
  EXPECT_FALSE(ListUtilities::TryShiftQueue(queue, out));
  EXPECT_EQ(out, 0);
}

TEST(ListUtilities, WalksInOrder) {
  std::vector<int> list = {3, -1, 4};
  const auto positive = [](int v) { return v > 0; };
  EXPECT_EQ(ListUtilities::Filter(list, positive), (std::vector<int>{3, 4}));
  EXPECT_EQ(ListUtilities::Map(list, [](int v) { return std::to_string(v); }),
            (std::vector<std::string>{"3", "-1", "4"}));
  EXPECT_EQ(ListUtilities::FindIndex(list, [](int v) { return v < 0; }), 1);
  EXPECT_FALSE(ListUtilities::Every(list, positive));
  EXPECT_FLOAT_EQ(ListUtilities::Average(list, [](int v) { return float(v); }), 2);
  std::vector<std::string> seen;
  ListUtilities::EachExec(list, [&](int v, int32_t i) {
    seen.push_back(std::to_string(i) + ":" + std::to_string(v));
    // The first visit grows the list from three to four, which ends the appending, and the new 9
    // is still visited as item 3. The value arrives as a copy, so a reallocation here cannot
    // invalidate it.
    if (list.size() < 4) list.push_back(9);  // the count is read afresh
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"0:3", "1:-1", "2:4", "3:9"}));
  int first = 0;
  ASSERT_TRUE(ListUtilities::TryShiftQueue(list, first));
  EXPECT_EQ(first, 3);
  Random random(1);
  // The shift took the only 3 off the front, leaving -1, 4 and 9, so this holds whichever element
  // the seed picks.
  EXPECT_NE(ListUtilities::Sample(list, random), 3);
}

TEST(ArrayUtilities, JoinMapFilterAndLast) {
  const std::array<int, 2> two = {1, 2};
  const std::array<int, 3> three = {3, 4, 5};
  const std::array<int, 0> none = {};
  EXPECT_EQ(ArrayUtilities::Join(two, three), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ArrayUtilities::Join(none, three), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(ArrayUtilities::Last(three), 5);
  EXPECT_EQ(ArrayUtilities::ToList(three), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(ArrayUtilities::Map(two, [](int v) { return v * 10; }), (std::vector<int>{10, 20}));
  EXPECT_EQ(ArrayUtilities::Filter(three, [](int v) { return v % 2; }), (std::vector<int>{3, 5}));
  int sum = 0;
  // The indices weight the values: 3 * 0 + 4 * 1 + 5 * 2 = 14.
  ArrayUtilities::EachExec(three, [&](int v, int32_t i) { sum += v * i; });
  EXPECT_EQ(sum, 4 + 10);
}

// An empty component, so the lookups below can only match by type.
class Marker : public Behaviour {
  LUMP_COMPONENT(Marker)
};

TEST(SceneObjectUtilities, FindsByTagInChildOrderAndBehavioursUpTheParents) {
  World world;
  GameObject& root = world.CreateGameObject("Root");
  GameObject& a = world.CreateGameObject("A", &root.transform());
  GameObject& b = world.CreateGameObject("B", &root.transform());
  GameObject& grandchild = world.CreateGameObject("C", &a.transform());
  // C sits under A, which comes before B, so a search that went deeper than direct children could
  // meet C first.
  grandchild.SetTag("Player");
  b.SetTag("Player");
  EXPECT_EQ(SceneObjectUtilities::FindChildByTag(root, "Player"), &b) << "direct children only";
  EXPECT_EQ(SceneObjectUtilities::FindChildByTag(root, "player"), nullptr) << "case-sensitive";

  Marker& marker = root.AddComponent<Marker>();
  // The walk goes from C past A, which has no Marker, to the root.
  EXPECT_EQ(ComponentUtilities::FindInParents<Marker>(grandchild.transform()), &marker);
  EXPECT_EQ(ComponentUtilities::FindInParents<Marker>(world.CreateGameObject().transform()),
            nullptr);
  Marker& bMarker = b.AddComponent<Marker>();
  // A has no Marker and is dropped; the others keep the order of the input, not that of the
  // hierarchy.
  EXPECT_EQ(SceneObjectUtilities::FilterComponents<Marker>({&a, &b, &root}),
            (std::vector<Marker*>{&bMarker, &marker}));
}

}  // namespace
}  // namespace lump
