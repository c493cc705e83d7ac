#pragma once
// Google Benchmark's usual table, then two benchmarks of the same sizes side
// by side with their ratio (and the compared one's allocations per step when
// it counts them): a program measured against bare Bullet prints the figures
// its targets are set in.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace lump {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // `base` and `compared` name the benchmark functions, whose one argument is
  // the size; `comparedColumn` heads the compared column.
  RatioReporter(std::string base, std::string compared, std::string comparedColumn);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::string _base, _compared, _comparedColumn;
  std::map<int, double> _baseMs, _comparedMs, _allocations;  // by size
};

}  // namespace lump
