#pragma once
// When a run ends by itself: after --frames frames or --seconds of game
// time, or at SIGINT/SIGTERM. Window and headless runs share these rules so
// that both can be time-limited and always write their report.

#include <cstdint>
#include <optional>

#include "platform/app/app_options.h"

namespace lump {

class Time;

class RunLimits {
 public:
  explicit RunLimits(const AppOptions& options)
      : _frames(options.frames), _seconds(options.seconds) {}

  // True once the frames or the game seconds asked for have run.
  bool Reached(const Time& time) const;

 private:
  std::optional<int64_t> _frames;
  std::optional<double> _seconds;
};

// From now on SIGINT and SIGTERM ask the run to stop after its current frame
// (replacing SDL's own handlers, which only post a quit event).
void CatchStopSignals();
bool StopSignalled();

}  // namespace lump
