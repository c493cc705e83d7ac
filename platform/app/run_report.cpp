/*
 * Collects the duration of each fixed step while the world runs and turns the list into a JSON
 * summary. The constructor hooks into the world, ToJson combines the timings with the world's
 * clock, status board and journal, and Write puts the result in a file. Steps run before
 * construction are not timed.
 */
#include "platform/app/run_report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>
#include <variant>

#include "platform/core/file_write.h"
#include "platform/core/world.h"

namespace lump {

namespace {

// {"t": 12.34, "event": "level-start", "level": 0}: the time in hundredths of a game second.
nlohmann::ordered_json EventsJson(const RunJournal& journal) {
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (const RunJournal::Entry& entry : journal.Entries()) {
    nlohmann::ordered_json event;
    // 12.3456 becomes 12.35.
    event["t"] = std::round(entry.time * 100) / 100;
    event["event"] = entry.event;
    // The visit keeps each value's own type, so a number stays a number in the JSON.
    for (const RunJournal::Field& field : entry.fields)
      std::visit([&](const auto& value) { event[field.key] = value; }, field.value);
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace

RunReport::RunReport(World& world) : _world(world) {
  _fixedStepMs.reserve(1 << 16);
  // The observer holds this object's address, so the report must stay alive and in place while the
  // world steps.
  world.SetFixedStepObserver([this](double ms) { _fixedStepMs.push_back(ms); });
}

std::string RunReport::ToJson() const {
  std::vector<double> sorted = _fixedStepMs;
  std::sort(sorted.begin(), sorted.end());
  double mean =
      sorted.empty() ? 0 : std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
  // Nearest-rank percentile: the smallest step that 99% of steps do not exceed.
  auto p99 = [&] {
    if (sorted.empty()) return 0.0;
    // 250 steps give 247.5, rounded up to rank 248, which is index 247 of the sorted list.
    size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
    return sorted[std::max<size_t>(rank, 1) - 1];
  };
  nlohmann::ordered_json json;
  json["frames"] = _world.Time().FrameCount();
  json["fixedSteps"] = _world.Time().FixedStepCount();
  json["gameSeconds"] = _world.Time().GameTime();
  json["fixedStepMeanMs"] = mean;
  json["fixedStepP99Ms"] = p99();
  json["fixedStepMaxMs"] = sorted.empty() ? 0 : sorted.back();
  nlohmann::ordered_json status = nlohmann::ordered_json::object();
  for (const auto& [key, entry] : _world.Status().Entries()) status[key] = entry.value;
  json["status"] = status;
  json["events"] = EventsJson(_world.Journal());
  // The key appears only when the journal has dropped events, so its absence means the list is
  // complete.
  if (_world.Journal().Dropped() > 0) json["eventsDropped"] = _world.Journal().Dropped();
  return json.dump();
}

void RunReport::Write(const std::string& path) const {
  const std::string problem = WriteWholeFile(path, ToJson() + '\n');
  if (!problem.empty())
    throw std::runtime_error("cannot write the report " + path + ": " + problem);
}

}  // namespace lump
