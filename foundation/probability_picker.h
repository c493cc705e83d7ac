#pragma once
// Picks a datum by percentages: a draw in [0, 100] falls to the first pair
// whose running sum of percentages is strictly greater than it.

#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace lump {

template <class T>
struct ProbabilityPair {
  T Data{};
  float Percentage = 0;  // in percent
};

template <class T>
class ProbabilityPicker {
 public:
  explicit ProbabilityPicker(std::vector<ProbabilityPair<T>> probabilityList)
      : _probabilityList(std::move(probabilityList)) {}

  // The default value of T, with a warning, when the percentages do not cover the draw.
  T Sample(Random& random, Log& log) const { return Pick(random.Range(0.0f, 100.0f), log); }

  // The datum for draw `r`; Sample with a chosen draw.
  T Pick(float r, Log& log) const {
    float sum = 0;
    for (const ProbabilityPair<T>& pair : _probabilityList) {
      sum += pair.Percentage;
      if (r < sum) return pair.Data;
    }
    log.Warning("[ProbabilityPicker] invalid probabilites");
    return T{};
  }

 private:
  std::vector<ProbabilityPair<T>> _probabilityList;
};

}  // namespace lump
