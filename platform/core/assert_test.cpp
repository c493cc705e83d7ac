// Checks on whatever the build type, so that the stop itself is tested.
#define LUMP_ASSERTS 1
#include "platform/core/assert.h"

#include <gtest/gtest.h>

#include <vector>

namespace lump {
namespace {

int Slot(const std::vector<int>& slots, int i) {
  LUMP_ASSERT(i >= 0 && i < static_cast<int>(slots.size()), "slot outside the list");
  return slots[i];
}

TEST(Assert, AFailedAssertionStopsNamingTheMessageAndTheCondition) {
  const std::vector<int> slots{7, 8};
  EXPECT_EQ(Slot(slots, 1), 8);
  EXPECT_DEATH(Slot(slots, 2),
               "assert_test.cpp:[0-9]+: assertion failed: slot outside the list \\(i >= 0 && i <");
}

}  // namespace
}  // namespace lump
