/*
 * Records the switch callbacks of a StateMachine in a journal and compares them with the exact
 * order a switch must produce. Each test builds a fresh Journaled, which starts in A with nothing
 * pending, then issues requests through ChangeState. Step is called by hand, because deferred
 * requests take effect only there.
 */
#include "foundation/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lump {
namespace {
enum class Phase { None, A, B, C };
// Listed out of numeric order; the machine collects the values from this table and sorts them, so
// the order here does not matter to it.
inline const EnumInfo::Name kPhaseNames[] = {{"None", 0}, {"C", 3}, {"A", 1}, {"B", 2}};
}  // namespace
// A specialization has to sit in a namespace that encloses the primary template, so the unnamed
// namespace is closed around it.
template <>
struct EnumNames<Phase> {
  static constexpr auto& names = kPhaseNames;
};
namespace {

// The value indexes the letters, so B, which is 2, gives "B"; only the four declared values have a
// letter.
std::string Name(Phase p) {
  return std::string(1, "NABC"[static_cast<int>(p)]);
}

// A machine whose every callback writes into one journal.
struct Journaled {
  Log log;
  // Declared after log, because it takes and keeps a reference to it.
  StateMachine<Phase> machine{log, Phase::A};
  std::vector<std::string> journal;

  Journaled() {
    machine.OnBeforeChangeState.Add(
        [this](Phase from, Phase to) { journal.push_back("before " + Name(from) + Name(to)); });
    machine.OnSwitchedState.Add(
        [this](Phase from, Phase to) { journal.push_back("switched " + Name(from) + Name(to)); });
    machine.OnAfterChangeState.Add([this] { journal.push_back("after"); });
    for (Phase p : {Phase::None, Phase::A, Phase::B, Phase::C}) {
      auto* state = machine.GetState(p);
      state->OnEnter.Add([this, p] { journal.push_back("enter " + Name(p)); });
      state->OnLeave.Add([this, p] { journal.push_back("leave " + Name(p)); });
    }
  }
};

TEST(StateMachine, StartsInItsInitialStateWithNothingPendingAndNothingEntered) {
  Journaled j;
  EXPECT_EQ(j.machine.CurrentState(), Phase::A);
  EXPECT_EQ(j.machine.WillNextState(), Phase::None);
  j.machine.Step();
  EXPECT_TRUE(j.journal.empty());
  EXPECT_TRUE(j.machine.EqualsCurrentState(Phase::A));
}

TEST(StateMachine, OneSwitchRunsItsCallbacksInOrder) {
  Journaled j;
  j.machine.ChangeState(Phase::B, true);
  EXPECT_EQ(j.journal,
            (std::vector<std::string>{"before AB", "leave A", "switched AB", "enter B", "after"}));
  EXPECT_EQ(j.machine.CurrentState(), Phase::B);
}

TEST(StateMachine, DeferredRequests) {
  struct Case {
    const char* name;
    std::vector<std::pair<Phase, bool>> requests;
    std::vector<std::string> journal;
    Phase current;
  };
  const Case cases[] = {
      {"the last deferred request wins",
       {{Phase::B, false}, {Phase::C, false}},
       {"before AC", "leave A", "switched AC", "enter C", "after"},
       Phase::C},
      {"a deferred request for the default value cancels",
       {{Phase::B, false}, {Phase::None, false}},
       {},
       Phase::A},
      {"the current state is left and entered again",
       {{Phase::A, false}},
       {"before AA", "leave A", "switched AA", "enter A", "after"},
       Phase::A},
      {"an immediate request for the default value switches into it",
       {{Phase::None, true}},
       {"before AN", "leave A", "switched AN", "enter N", "after"},
       Phase::None},
  };
  for (const Case& c : cases) {
    Journaled j;
    for (auto [state, now] : c.requests) j.machine.ChangeState(state, now);
    // Deferred requests only overwrite the pending value, so B then None leaves 0 and this Step
    // does nothing. After an immediate request the pending value is already reset, so Step adds no
    // second switch.
    j.machine.Step();
    EXPECT_EQ(j.journal, c.journal) << c.name;
    EXPECT_EQ(j.machine.CurrentState(), c.current) << c.name;
  }
}

TEST(StateMachine, ARequestFromAnEnterHandlerWaitsForTheNextStep) {
  Journaled j;
  // Runs inside the switch to B, so the first Step ends in B with C pending and the second Step
  // moves on to C.
  j.machine.GetState(Phase::B)->OnEnter.Add([&] { j.machine.ChangeState(Phase::C, false); });
  j.machine.ChangeState(Phase::B, false);
  j.machine.Step();
  EXPECT_EQ(j.machine.CurrentState(), Phase::B);
  EXPECT_EQ(j.machine.WillNextState(), Phase::C);
  j.machine.Step();
  EXPECT_EQ(j.machine.CurrentState(), Phase::C);
}

TEST(StateMachine, UpdatesReachOnlyTheCurrentStateAndUnknownValuesAreErrors) {
  Journaled j;
  MemoryLogSink& sink =
      static_cast<MemoryLogSink&>(j.log.AddSink(std::make_unique<MemoryLogSink>()));
  int updates = 0, fixedUpdates = 0;
  j.machine.GetState(Phase::A)->OnUpdate.Add([&] { ++updates; });
  j.machine.GetState(Phase::A)->OnFixedUpdate.Add([&] { ++fixedUpdates; });
  // Adding 100 instead of 1 would make a wrongly updated B stand out in the total.
  j.machine.GetState(Phase::B)->OnUpdate.Add([&] { updates += 100; });
  j.machine.Update();
  j.machine.FixedUpdate();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(fixedUpdates, 1);
  EXPECT_EQ(j.machine.GetState(static_cast<Phase>(7)), nullptr);
  EXPECT_EQ(sink.Lines(), std::vector<std::string>{"error: invalid state"});
}

}  // namespace
}  // namespace lump
