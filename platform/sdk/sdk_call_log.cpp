/*
 * Builds each entry once as ordered JSON and uses it twice: as a line for the file and, shortened,
 * in a queue of the latest entries. The constructor sets an oversized file aside before it opens
 * the record for appending. From then on _fd decides whether Record writes, and a negative value
 * means memory only. A failed write ends file recording for good, while the queue keeps filling.
 */
#include "platform/sdk/sdk_call_log.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/file_write.h"
#include "platform/core/world.h"

namespace lump {

SdkCallLog::SdkCallLog(World& world, const std::string& folder) : _world(world) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  _path = (std::filesystem::path(folder) / kFileName).string();
  const uintmax_t size = std::filesystem::file_size(_path, ignored);
  // The error check must come first: for a missing file, file_size returns the largest uintmax_t,
  // which would pass as oversized.
  if (!ignored && size > kMaxFileBytes) std::filesystem::rename(_path, _path + ".1", ignored);
  const OpenedFile file = OpenForWriting(_path, WriteMode::Append);
  _fd = file.fd;
  if (_fd < 0)
    _world.Log().Warning("[SdkCallLog] cannot append to " + _path + ": " + file.problem +
                         "; SDK calls go unrecorded");
}

SdkCallLog::~SdkCallLog() {
  if (_fd >= 0) ::close(_fd);
}

namespace {

std::string ShortForm(double t, std::string_view sdk, SdkDirection direction, std::string_view name,
                      const nlohmann::ordered_json& args) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f ", t);
  std::string text = time + std::string(sdk) + (direction == SdkDirection::Call ? " > " : " < ");
  text += name;
  // Strings are added bare and other values through dump(), so a masked key reads sdkKey=SECR***
  // without quotes.
  for (const auto& [key, value] : args.items())
    text += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
  return text;
}

}  // namespace

void SdkCallLog::Record(std::string_view sdk, SdkDirection direction, std::string_view name,
                        const std::vector<SdkArg>& args) {
  const double t = std::round(_world.Time().GameTime() * 1e4) / 1e4;  // to 0.1 ms: no float noise
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // Visiting keeps each value's JSON type, so a bool is written as false and not "false". If two
  // args share a name, the later value wins.
  for (const SdkArg& a : args) std::visit([&](const auto& v) { fields[a.name] = v; }, a.value);
  nlohmann::ordered_json line;
  line["t"] = t;
  line["sdk"] = sdk;
  line[direction == SdkDirection::Call ? "call" : "callback"] = name;
  line["args"] = fields;
  if (_fd >= 0 && !WriteAll(_fd, line.dump() + "\n")) {
    _world.Log().Warning("[SdkCallLog] cannot append to " + _path + ": " + std::strerror(errno) +
                         "; SDK calls go unrecorded from here");
    ::close(_fd);
    // Stops further attempts, so the warning is not repeated and the destructor does not close the
    // descriptor twice.
    _fd = -1;
  }
  _recent.push_back(ShortForm(t, sdk, direction, name, fields));
  if (_recent.size() > kRecentLines) _recent.pop_front();
}

std::string MaskedKey(std::string_view key) {
  // Without this an empty key would come out as "***" and look like a hidden value.
  if (key.empty()) return "";
  return std::string(key.substr(0, std::min<size_t>(4, key.size() / 2))) + "***";
}

}  // namespace lump
