// Kills a process that saves in a loop at random moments, hundreds of times,
// and checks that reopening always finds the last value whose Save had
// returned, or the one it was writing: never an older, empty or torn one.

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_test_support.h"

namespace lump {
namespace {

// Small journal limit so that compactions are frequent and kills land inside them.
constexpr PrefsOptions kOptions{.journalLimitBytes = 300};

// How a child saves. Flushes and compactions cost fsyncs and so take most of a
// frame's time; rounds that never flush put kills inside Save, and big values
// make each write() long enough for a kill to cut it short.
struct SaverKind {
  int saveFrame;  // saves per "frame" ending in a Flush; 0 = never flush
  int padUnit;    // value size grows in steps of this many bytes
};
// A flushing kind follows the big one, so its grown journal is compacted soon.
constexpr SaverKind kSaverKinds[] = {{0, 1}, {0, 4096}, {4, 1}, {50, 1}};

// Quotes, a newline and a length that changes with the count, so a torn value cannot pass.
std::string ValueFor(long long count, int padUnit) {
  return "{\"count\": " + std::to_string(count) + ", \"unit\": " + std::to_string(padUnit) +
         ", \"pad\": \"" + std::string(static_cast<std::size_t>(count % 40 * padUnit), 'z') +
         "\"}\n";
}

struct Parsed {
  long long count = -1;
  int padUnit = 0;
};

Parsed Parse(const std::string& value) {
  Parsed parsed;
  std::sscanf(value.c_str(), "{\"count\": %lld, \"unit\": %d", &parsed.count, &parsed.padUnit);
  return parsed;
}

const std::string kNothingSaved = ValueFor(0, 1);

// What the saver tells the test, in memory shared across the fork.
struct Shared {
  std::atomic<bool> opened{false};
  std::atomic<long long> saved{0};
};
static_assert(std::atomic<long long>::is_always_lock_free);

// The child: saves ever larger counts, publishing each one only after its Save returned.
[[noreturn]] void SaveForever(const std::string& folder, SaverKind kind, Shared& shared) {
  try {
    Log log;
    PrefsStore store(folder, log, kOptions);
    shared.opened.store(true);
    for (long long count = Parse(store.GetString("k", kNothingSaved)).count + 1;; ++count) {
      store.SetString("k", ValueFor(count, kind.padUnit));
      store.Save();
      shared.saved.store(count);
      if (kind.saveFrame > 0 && count % kind.saveFrame == 0) store.Flush();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "saver failed: %s\n", e.what());
  }
  ::_exit(1);  // never back into the test runner's copy in this process
}

struct Outcomes {
  int lastReturned = 0;   // found the value of the last Save that returned
  int inFlight = 0;       // found the value of the Save the kill interrupted
  int tornTails = 0;      // reopening dropped an unfinished record
  int midCompaction = 0;  // a compaction's temporary file was left behind
};

TEST(PrefsCrash, KilledSaverAlwaysReopensToTheLastReturnedSaveOrTheNext) {
  constexpr int kRounds = 300;
  prefs_test::TempFolder folder;
  void* memory =
      ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  Shared& shared = *new (memory) Shared;
  std::mt19937 random(20261223);  // fixed, so a failure replays the same delays
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  Outcomes outcomes;
  long long verified = 0;
  for (int round = 0; round < kRounds; ++round) {
    shared.opened.store(false);
    shared.saved.store(verified);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder.Path(), kSaverKinds[round % 4], shared);
    // The delay runs from the end of opening, which a grown journal can make long.
    while (!shared.opened.load()) ::usleep(50);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own in round " << round;
    const long long lastReturned = shared.saved.load();

    for (const char* temp : {"prefs.json.tmp", "prefs.journal.tmp"}) {
      if (std::filesystem::remove(folder.File(temp))) ++outcomes.midCompaction;
    }
    Log log;
    MemoryLogSink& sink = prefs_test::AddMemorySink(log);
    const std::string value =
        PrefsStore(folder.Path(), log, kOptions).GetString("k", kNothingSaved);
    const Parsed found = Parse(value);
    ASSERT_EQ(value, ValueFor(found.count, found.padUnit)) << "torn value in round " << round;
    ASSERT_TRUE(found.count == lastReturned || found.count == lastReturned + 1)
        << "round " << round << ": found " << found.count << ", last returned Save "
        << lastReturned;
    ASSERT_FALSE(sink.Contains("warning")) << "round " << round << ": " << sink.Lines().front();
    ++(found.count == lastReturned ? outcomes.lastReturned : outcomes.inFlight);
    if (sink.Contains("dropped")) ++outcomes.tornTails;
    verified = found.count;
  }
  ::munmap(memory, sizeof(Shared));
  std::printf(
      "prefs crash: %d kills, %lld saves reached; found the last returned Save %d times, the "
      "interrupted one %d times; %d torn tails dropped, %d compactions cut short\n",
      kRounds, verified, outcomes.lastReturned, outcomes.inFlight, outcomes.tornTails,
      outcomes.midCompaction);
}

}  // namespace
}  // namespace lump
