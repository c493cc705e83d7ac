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

// Quotes, a newline and a length that changes with the count, so a torn value cannot pass.
std::string ValueFor(long long count) {
  return "{\"count\": " + std::to_string(count) + ", \"pad\": \"" +
         std::string(static_cast<std::size_t>(count % 40), 'z') + "\"}\n";
}

long long CountIn(const std::string& value) {
  long long count = 0;
  return std::sscanf(value.c_str(), "{\"count\": %lld", &count) == 1 ? count : -1;
}

// The child: saves ever larger counts, publishing each one only after its Save
// returned, and ends a "frame" every `saveFrame` saves (never when 0).
[[noreturn]] void SaveForever(const std::string& folder, int saveFrame,
                              std::atomic<long long>& saved) {
  Log log;
  PrefsStore store(folder, log, kOptions);
  for (long long count = CountIn(store.GetString("k", ValueFor(0))) + 1;; ++count) {
    store.SetString("k", ValueFor(count));
    store.Save();
    saved.store(count);
    if (saveFrame > 0 && count % saveFrame == 0) store.Flush();
  }
}

struct Outcomes {
  int lastReturned = 0;   // found the value of the last Save that returned
  int inFlight = 0;       // found the value of the Save the kill interrupted
  int tornTails = 0;      // reopening dropped an unfinished record
  int midCompaction = 0;  // a compaction's temporary file was left behind
};

TEST(PrefsCrash, KilledSaverAlwaysReopensToTheLastReturnedSaveOrTheNext) {
  constexpr int kKills = 300;
  prefs_test::TempFolder folder;
  void* shared = ::mmap(nullptr, sizeof(std::atomic<long long>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  static_assert(std::atomic<long long>::is_always_lock_free);
  auto* saved = new (shared) std::atomic<long long>(0);
  std::mt19937 random(20261223);  // fixed, so a failure replays the same delays
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  // Flushes and compactions cost fsyncs and so take most of a frame's time; some
  // rounds never flush, so that kills land inside Save too.
  constexpr int kSaveFrames[] = {0, 4, 50};
  Outcomes outcomes;
  long long verified = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    saved->store(verified);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder.Path(), kSaveFrames[kill % 3], *saved);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own at kill " << kill;
    const long long lastReturned = saved->load();

    for (const char* temp : {"prefs.json.tmp", "prefs.journal.tmp"}) {
      if (std::filesystem::remove(folder.File(temp))) ++outcomes.midCompaction;
    }
    Log log;
    MemoryLogSink& sink = prefs_test::AddMemorySink(log);
    const std::string value = PrefsStore(folder.Path(), log, kOptions).GetString("k", ValueFor(0));
    const long long found = CountIn(value);
    ASSERT_EQ(value, ValueFor(found)) << "torn value at kill " << kill;
    ASSERT_TRUE(found == lastReturned || found == lastReturned + 1)
        << "kill " << kill << ": found " << found << ", last returned Save " << lastReturned;
    ASSERT_FALSE(sink.Contains("warning")) << "kill " << kill << ": " << sink.Lines().front();
    ++(found == lastReturned ? outcomes.lastReturned : outcomes.inFlight);
    if (sink.Contains("dropped")) ++outcomes.tornTails;
    verified = found;
  }
  ::munmap(shared, sizeof(std::atomic<long long>));
  std::printf(
      "prefs crash: %d kills, %lld saves reached; found the last returned Save %d times, the "
      "interrupted one %d times; %d torn tails, %d kills inside a compaction\n",
      kKills, verified, outcomes.lastReturned, outcomes.inFlight, outcomes.tornTails,
      outcomes.midCompaction);
}

}  // namespace
}  // namespace lump
