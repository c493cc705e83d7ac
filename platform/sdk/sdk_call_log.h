#pragma once
// The record of the SDK traffic: every call into an SDK and every callback
// out of it becomes one JSON line in `sdk-calls.jsonl` in the data folder,
// stamped with the game time:
//   {"t":0.5,"sdk":"mediation","callback":"onSdkInitialized","args":{"isSuccessfullyInitialized":true}}
// Keys, tokens and ad unit identifiers are recorded masked (MaskedKey). The
// latest entries are also kept, in a shorter form, for the mediation
// debugger: "0.62 mediation < onSdkInitialized isSuccessfullyInitialized=true"
// (">" a call in, "<" a callback out).

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lump {

class World;

struct SdkArg {
  std::string name;
  std::variant<std::string, double, bool> value;
};

enum class SdkDirection { Call, Callback };

class SdkCallLog {
 public:
  static constexpr const char* kFileName = "sdk-calls.jsonl";
  static constexpr size_t kRecentLines = 24;
  // A record that has grown past this at start-up is kept as
  // sdk-calls.jsonl.1 (replacing an older one) and a new one begins, so the
  // record of years of play never fills a phone.
  static constexpr uintmax_t kMaxFileBytes = 4u << 20;

  // Appends to `folder`/sdk-calls.jsonl, making the folder if needed; an
  // empty folder (a browser page) keeps the lines in memory only. A file
  // that cannot be written (a symbolic link, FIFO or folder at its name is
  // never opened; a full disk) is logged once as a warning; the game goes on.
  SdkCallLog(World& world, const std::string& folder);
  ~SdkCallLog();
  SdkCallLog(const SdkCallLog&) = delete;
  SdkCallLog& operator=(const SdkCallLog&) = delete;

  void Record(std::string_view sdk, SdkDirection direction, std::string_view name,
              const std::vector<SdkArg>& args = {});
  // The latest entries in their short form, oldest first.
  const std::deque<std::string>& RecentLines() const { return _recent; }

 private:
  World& _world;
  std::string _path;
  int _fd = -1;
  std::deque<std::string> _recent;
};

// What may be shown of a secret: its first four characters (at most half of
// a short one) and "***"; empty stays empty.
std::string MaskedKey(std::string_view key);

}  // namespace lump
