#pragma once
// For tests only: what a start of the game stores and logs, checked both in
// the test world and through the built executable.

#include <string>
#include <vector>

namespace lump::testing {

inline constexpr const char* kFreshRecord =
    R"({"LevelIndex":0,"MoneyBalance":0,"SizeUpLumpCurrentLevel":1,"GainAbsorptionRateCurrentLevel":1,"IncreaseIncomeCurrentLevel":1})";

// A record at `levelIndex` with nothing earned or bought, as SaveData::Log writes it.
inline std::vector<std::string> RecordLines(int levelIndex) {
  return {"info: ------------",
          "info: [SaveData.LevelIndex]: " + std::to_string(levelIndex),
          "info: [SaveData.MoneyBalance]: 0",
          "info: [SaveData.SizeUpLumpCurrentLevel]: 1",
          "info: [SaveData.GainAbsorptionRateCurrentLevel]: 1",
          "info: [SaveData.IncreaseIncomeCurrentLevel]: 1",
          "info: ------------"};
}

// The log of a start from such a record, in a list of `levelCount` levels, up to Playing,
// after `before`.
inline std::vector<std::string> StartLog(int levelIndex, const std::string& levelObjectName,
                                         int levelCount, std::vector<std::string> before = {}) {
  std::vector<std::string> log = std::move(before);
  auto append = [&](const std::vector<std::string>& lines) {
    log.insert(log.end(), lines.begin(), lines.end());
  };
  append(RecordLines(levelIndex));
  append({"info: [Main] on before change state - current state: None, next state: Loading",
          "info: [Main] change state - on enter: loading state",
          "info: [LevelManger] LoadLevel - level index: " + std::to_string(levelIndex) +
              ", level count: " + std::to_string(levelCount),
          "info: [LevelManger] LoadLevel - current level obj name: " + levelObjectName});
  append(RecordLines(levelIndex));
  append({"info: [Main] on before change state - current state: Loading, next state: Playing",
          "info: [Main] change state - on enter: playing state"});
  return log;
}

}  // namespace lump::testing
