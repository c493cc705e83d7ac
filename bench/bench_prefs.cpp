// What the game pays for saving: a Save after every payment (often many in one
// fixed step) and one Flush at the end of every frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace lump {
namespace {

// The store lives on the real disk beside the build, where fsync costs what it costs.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = std::filesystem::current_path().string() + "/bench_prefs_XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    _path = pattern;
  }
  ~BenchFolder() { std::filesystem::remove_all(_path); }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

// A small record like the game's: five ints as a JSON string under one key.
std::string Record(long long n) {
  return "{\"money\":" + std::to_string(n) + ",\"level\":" + std::to_string(n % 50) +
         ",\"capacity\":12,\"speed\":3,\"income\":" + std::to_string(n % 7) + "}";
}

void BM_Save(benchmark::State& state) {
  BenchFolder folder;
  Log log;
  PrefsStore store(folder.Path(), log);
  long long n = 0;
  for (auto _ : state) {
    store.SetString("economy", Record(++n));
    store.Save();
    // Compacting is Flush's job; without flushes the journal would only grow.
    if (n % 1000 == 0) {
      state.PauseTiming();
      store.Flush();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Save);

// One Save then the end-of-frame Flush. With a zero journal limit every Flush
// also folds the journal into prefs.json (three fsyncs: both new files and the folder).
void FlushAfterOneSave(benchmark::State& state, size_t journalLimitBytes, int otherKeys) {
  BenchFolder folder;
  Log log;
  PrefsStore store(folder.Path(), log, {.journalLimitBytes = journalLimitBytes});
  for (int i = 0; i < otherKeys; ++i) store.SetString("key" + std::to_string(i), Record(i));
  store.Save();
  long long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.SetString("economy", Record(++n));
    store.Save();
    state.ResumeTiming();
    store.Flush();
  }
}
void BM_FlushAfterOneSave(benchmark::State& state) {
  FlushAfterOneSave(state, PrefsOptions{}.journalLimitBytes, 0);
}
BENCHMARK(BM_FlushAfterOneSave)->Unit(benchmark::kMicrosecond);

void BM_FlushThatCompacts(benchmark::State& state) {
  FlushAfterOneSave(state, 0, 20);
}
BENCHMARK(BM_FlushThatCompacts)->Unit(benchmark::kMicrosecond);

void BM_FlushWithNothingSaved(benchmark::State& state) {
  BenchFolder folder;
  Log log;
  PrefsStore store(folder.Path(), log);
  for (auto _ : state) store.Flush();
}
BENCHMARK(BM_FlushWithNothingSaved);

// A payment-heavy frame: 50 saves in one fixed step, then the end-of-frame
// Flush, compactions included as they come.
void BM_FrameOf50SavesThenFlush(benchmark::State& state) {
  BenchFolder folder;
  Log log;
  PrefsStore store(folder.Path(), log);
  long long n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      store.SetString("economy", Record(++n));
      store.Save();
    }
    store.Flush();
  }
}
BENCHMARK(BM_FrameOf50SavesThenFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
