#pragma once
// The player's progress: one small record, one object for the whole run,
// stored as JSON in the prefs store after every change (SaveDataUtilities).

#include <cstdint>

#include "platform/core/field.h"

namespace lump {

class Log;
class PrefsStore;

struct SaveData {
  explicit SaveData(int32_t levelIndex = 0) : LevelIndex(levelIndex) {}

  int32_t LevelIndex;
  int32_t MoneyBalance = 0;
  // Upgrade levels start at 1.
  int32_t SizeUpLumpCurrentLevel = 1;
  int32_t GainAbsorptionRateCurrentLevel = 1;
  int32_t IncreaseIncomeCurrentLevel = 1;

  // The stored JSON members, in this order.
  void Reflect(FieldVisitor& v) {
    v("LevelIndex", LevelIndex);
    v("MoneyBalance", MoneyBalance);
    v("SizeUpLumpCurrentLevel", SizeUpLumpCurrentLevel);
    v("GainAbsorptionRateCurrentLevel", GainAbsorptionRateCurrentLevel);
    v("IncreaseIncomeCurrentLevel", IncreaseIncomeCurrentLevel);
  }

  void Save(PrefsStore& prefs) const;
  // One line per field between two rules.
  void Log(lump::Log& log) const;
};

}  // namespace lump
