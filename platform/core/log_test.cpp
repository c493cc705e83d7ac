/*
 * Logs once at each level into a MemoryLogSink and checks that the lines come back in order with
 * their prefixes.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace lump {
namespace {

TEST(Log, EveryLevelIsOneLineWithItsPrefix) {
  Log log;
  auto& sink = static_cast<MemoryLogSink&>(log.AddSink(std::make_unique<MemoryLogSink>()));
  log.Info("hello");
  log.Warning("careful");
  log.Error("broken");
  EXPECT_EQ(sink.Lines(),
            (std::vector<std::string>{"info: hello", "warning: careful", "error: broken"}));
}

}  // namespace
}  // namespace lump
