/*
 * Prints the usual console table while picking out the runs of two benchmarks, then sets their
 * times side by side. ReportRuns may be called many times and keeps the lowest time per size;
 * Finalize joins the two tables by size, so it has to come last.
 */
#include "bench/ratio_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace lump {

RatioReporter::RatioReporter(std::string base, std::string compared, std::string comparedColumn)
    : _base(std::move(base)),
      _compared(std::move(compared)),
      _comparedColumn(std::move(comparedColumn)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  // With repetitions the fastest one counts: it is the one least disturbed
  // by whatever else the machine was doing.
  for (const Run& r : runs) {
    if (r.run_type == Run::RT_Aggregate) continue;
    const std::string& name = r.run_name.function_name;
    if (name != _base && name != _compared) continue;
    auto& table = name == _base ? _baseMs : _comparedMs;
    const int n = std::atoi(r.run_name.args.c_str());
    // This is in the run's own time unit, so both benchmarks must be registered in milliseconds
    // for the headings to hold.
    const double ms = r.GetAdjustedRealTime();
    if (table.count(n) && table[n] <= ms) continue;
    table[n] = ms;
    auto allocations = r.counters.find("allocs_per_step");
    // Taken from the same run as the time kept above.
    if (name == _compared && allocations != r.counters.end()) _allocations[n] = allocations->second;
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n%8s %14s %14s %8s %12s\n", "N", "bare ms/step", _comparedColumn.c_str(), "ratio",
              "allocs/step");
  for (const auto& [n, bare] : _baseMs) {
    // A size measured for the base alone has no ratio and gets no row.
    if (!_comparedMs.count(n)) continue;
    std::printf("%8d %14.3f %14.3f %8.3f", n, bare, _comparedMs[n], _comparedMs[n] / bare);
    if (_allocations.count(n))
      std::printf(" %12.2f\n", _allocations[n]);
    else
      std::printf("\n");
  }
}

}  // namespace lump
