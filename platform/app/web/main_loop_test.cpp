/*
 * Runs RunMainLoop with small counting callbacks and checks, once it has returned, how often they
 * ran and that their captured state is gone.
 */
#include "platform/app/web/main_loop.h"

#include <gtest/gtest.h>

#include <memory>

namespace lump {
namespace {

TEST(MainLoop, RunsFramesUntilTheCallbackSaysStop) {
  int frames = 0;
  RunMainLoop([&frames] { return ++frames < 5; });
  EXPECT_EQ(frames, 5);
}

TEST(MainLoop, DestroysTheCallbackStateWhenTheLoopEnds) {
  auto state = std::make_shared<int>(0);
  std::weak_ptr<int> watch = state;
  RunMainLoop([state = std::move(state)] { return ++*state < 3; });
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace lump
