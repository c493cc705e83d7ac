#pragma once
// The summary a run writes at exit with --report: how long it ran and what
// its fixed steps cost.

#include <cstdint>
#include <string>
#include <vector>

namespace lump {

class World;

class RunReport {
 public:
  // Starts timing every fixed step of `world`.
  explicit RunReport(World& world);

  // {"frames":N,"fixedSteps":N,"gameSeconds":S,"fixedStepMeanMs":..,"fixedStepP99Ms":..,
  //  "fixedStepMaxMs":..,"status":{the world's status board},"events":[the world's journal,
  //  {"t":S,"event":NAME,...fields}]}; throws std::runtime_error when the
  //  file cannot be written.
  void Write(const std::string& path) const;
  std::string ToJson() const;

 private:
  World& _world;
  std::vector<double> _fixedStepMs;
};

}  // namespace lump
