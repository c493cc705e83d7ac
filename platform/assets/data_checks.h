#pragma once
// Range checks of a data asset's numbers, for ScriptableObject::Problem: each
// names its field, and the first that fails is the asset's problem, so a price
// sheet or crowd table the game cannot play stops the load with a message
// that says where.
//   return DataChecks().AtLeast("NextLevelPrice", NextLevelPrice, 1).Problem();

#include <string>

namespace lump {

class DataChecks {
 public:
  // `value` must be finite and at least `least`.
  DataChecks& AtLeast(const std::string& field, double value, double least);
  // `value` must be finite and above `bound`.
  DataChecks& Above(const std::string& field, double value, double bound);
  // "field 'NextLevelPrice': 0, expected at least 1", or "" when every check passed.
  const std::string& Problem() const { return _problem; }

 private:
  void Fail(const std::string& field, double value, const char* expected, double bound);
  std::string _problem;
};

}  // namespace lump
