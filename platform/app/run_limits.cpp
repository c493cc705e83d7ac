#include "platform/app/run_limits.h"

#include <atomic>
#include <csignal>

#include "platform/core/time.h"

namespace lump {

namespace {

std::atomic<bool> gStopSignalled{false};

void OnStopSignal(int) {
  gStopSignalled = true;
}

// Game time is a sum of float frame times: allow for its rounding, so that
// 3 s at 1/60 s ends after 180 frames, not 181.
constexpr double kGameTimeRounding = 1e-6;

}  // namespace

bool RunLimits::Reached(const Time& time) const {
  if (_frames && time.FrameCount() >= *_frames) return true;
  return _seconds && time.GameTime() >= *_seconds - kGameTimeRounding;
}

void CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool StopSignalled() {
  return gStopSignalled;
}

}  // namespace lump
