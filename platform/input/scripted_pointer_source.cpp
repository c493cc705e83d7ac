#include "platform/input/scripted_pointer_source.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/file_read.h"
#include "platform/core/json_depth.h"

namespace lump {

namespace {

bool PhaseFromName(const std::string& name, TouchPhase& out) {
  static const std::pair<const char*, TouchPhase> kPhases[] = {
      {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
      {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
      {"canceled", TouchPhase::Canceled},     {"cancelled", TouchPhase::Canceled}};
  for (const auto& [n, phase] : kPhases)
    if (name == n) {
      out = phase;
      return true;
    }
  return false;
}

bool IsRelease(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Far beyond any screen, and well inside a float.
constexpr double kMaxPixels = 1e6;
// A timeline longer than a year of game time is not a recording.
constexpr double kMaxSeconds = 3.2e7;
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Reads one line; returns the reason it is malformed, or "" when it is fine.
std::string ReadEvent(std::string_view line, ScriptedTouchEvent& out) {
  // One flat object: anything nested deeper is malformed (and would strain the parser).
  if (FindTooDeepJson(line, 1) != std::string_view::npos) return "not a flat JSON object";
  if (const std::size_t at = FindOverflowingJsonNumber(line); at != std::string_view::npos)
    return "a number too large for a double at byte " + std::to_string(at) + " of the line";
  nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "not a JSON object";
  for (const char* key : {"t", "x", "y"})
    if (!json.contains(key) || !json[key].is_number())
      return std::string("\"") + key + "\" must be a number";
  const double t = json["t"].get<double>();
  if (!(t >= 0 && t <= kMaxSeconds)) return "\"t\" must be 0 to 3.2e7 seconds";
  for (const char* key : {"x", "y"})
    if (!(std::fabs(json[key].get<double>()) <= kMaxPixels))
      return std::string("\"") + key + "\" must be within 1e6 pixels of the corner";
  if (!json.contains("phase") || !json["phase"].is_string() ||
      !PhaseFromName(json["phase"].get<std::string>(), out.phase))
    return "\"phase\" must be one of began, moved, stationary, ended, canceled";
  out.time = json["t"].get<double>();
  out.position = {json["x"].get<float>(), json["y"].get<float>()};
  return "";
}

}  // namespace

ScriptedPointerSource::ScriptedPointerSource(std::vector<ScriptedTouchEvent> events)
    : _events(std::move(events)) {}

std::vector<ScriptedTouchEvent> ScriptedPointerSource::Parse(std::string_view text,
                                                             const std::string& name) {
  std::vector<ScriptedTouchEvent> events;
  bool down = false;
  int lineNumber = 0;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& reason) {
      throw std::runtime_error(name + ":" + std::to_string(lineNumber) + ": " + reason);
    };
    ScriptedTouchEvent event;
    if (std::string reason = ReadEvent(line, event); !reason.empty()) fail(reason);
    if (!events.empty() && event.time < events.back().time) fail("time goes back");
    if (event.phase == TouchPhase::Began ? down : !down)
      fail(down ? "\"began\" while the finger is already down" : "no touch is down");
    down = event.phase == TouchPhase::Began || (down && !IsRelease(event.phase));
    events.push_back(event);
  }
  return events;
}

std::vector<ScriptedTouchEvent> ScriptedPointerSource::ReadFile(const std::string& path) {
  const FileRead file = ReadRegularFile(path, kMaxFileBytes);
  if (!file.Ok())
    throw std::runtime_error(path + ": cannot read the input timeline: " + file.problem);
  return Parse(file.bytes, path);
}

void ScriptedPointerSource::Sample(double gameTime, PointerState& state) {
  state.isTouchSource = true;
  // A lifted finger leaves the picture the frame after its release.
  if (!_down) state.touchCount = 0;
  if (_down) state.touches[0].phase = TouchPhase::Stationary;
  while (_next < _events.size() && _events[_next].time <= gameTime) {
    if (!TakeEvent(_events[_next], state)) break;
    ++_next;
    if (!_down) break;  // nothing follows a release within the same frame
  }
}

// Folds one event into this frame's picture; false when it must wait for the
// next frame (a release right after a press, so both are seen).
bool ScriptedPointerSource::TakeEvent(const ScriptedTouchEvent& event, PointerState& state) {
  Touch& touch = state.touches[0];
  if (IsRelease(event.phase) && state.touchCount == 1 && touch.phase == TouchPhase::Began)
    return false;
  touch.fingerId = 0;
  touch.position = event.position;
  if (event.phase == TouchPhase::Began) {
    touch.phase = TouchPhase::Began;
    touch.downPosition = event.position;
    state.touchCount = 1;
    _down = true;
  } else if (IsRelease(event.phase)) {
    touch.phase = event.phase;
    _down = false;
  } else if (touch.phase != TouchPhase::Began) {
    touch.phase = event.phase;  // a move right after the press keeps the press visible
  }
  return true;
}

}  // namespace lump
