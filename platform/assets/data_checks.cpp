/*
 * Each check tests one number and returns the same object, so calls chain. A failed check stores
 * its message in _problem, and later failures leave that first message in place.
 */
#include "platform/assets/data_checks.h"

#include <cmath>
#include <cstdio>

namespace lump {

DataChecks& DataChecks::AtLeast(const std::string& field, double value, double least) {
  // isfinite turns away positive infinity, which the comparison alone would accept.
  if (!(std::isfinite(value) && value >= least)) Fail(field, value, "at least", least);
  return *this;
}

DataChecks& DataChecks::Above(const std::string& field, double value, double bound) {
  if (!(std::isfinite(value) && value > bound)) Fail(field, value, "above", bound);
  return *this;
}

void DataChecks::Fail(const std::string& field, double value, const char* expected, double bound) {
  if (!_problem.empty()) return;  // the first failure is the one reported
  char text[96];
  std::snprintf(text, sizeof text, "%g, expected %s %g", value, expected, bound);
  _problem = "field '" + field + "': " + text;
}

}  // namespace lump
