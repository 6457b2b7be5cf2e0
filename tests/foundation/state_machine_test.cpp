/*
 * Pins down how the state machine moves: StateSetup enters the first state from "none", and
 * StateSet updates the previous state and the clock, telling the callback only if the value
 * differs. The tests record transitions as "old->new" text and compare the whole list, so order
 * and repeats count too.
 */
#include "foundation/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Owner : StateMachine {
  std::vector<std::string> calls;
  double timeSeenByCallback = -1;
  void Setup(const StateValue& initial) {
    StateSetup(initial, [this](StateMachine& self, const StateValue& now, const StateValue& prev) {
      calls.push_back(prev.text() + "->" + now.text());
      // Read inside the callback, before StateSet puts stateTime back to 0.
      timeSeenByCallback = self.stateTime;
    });
  }
};

TEST(StateMachine, SetupEntersTheInitialStateThroughTheCallback) {
  Owner o;
  o.Setup("waiting");
  EXPECT_EQ(o.calls, (std::vector<std::string>{"none->waiting"}));
  EXPECT_TRUE(o.State("waiting"));
  EXPECT_EQ(o.statePrev, StateValue("none"));
  EXPECT_EQ(o.stateNext, StateValue("waiting"));
  EXPECT_TRUE(o.stateSkip);

  Owner quiet;
  // The machine starts out in "none", so entering it is no change and makes no call.
  quiet.Setup("none");
  EXPECT_TRUE(quiet.calls.empty());
}

TEST(StateMachine, CallbackOnlyOnARealChangeAndTimeRestartsAfterIt) {
  struct Step {
    const char* set;
    double timeBefore;
    std::vector<std::string> callsAfter;
    const char* prevAfter;
  };
  // The second row sets the state the machine is already in: no call is added, yet the previous
  // state becomes "running" and the time drops from 7 to 0.
  const std::vector<Step> script = {
      {"running", 12, {"none->waiting", "waiting->running"}, "waiting"},
      {"running", 7, {"none->waiting", "waiting->running"}, "running"},  // same state: no call
      {"paused", 3, {"none->waiting", "waiting->running", "running->paused"}, "running"},
  };
  Owner o;
  o.Setup("waiting");
  for (const auto& s : script) {
    o.stateTime = s.timeBefore;
    o.StateSet(s.set);
    EXPECT_EQ(o.calls, s.callsAfter) << s.set;
    EXPECT_EQ(o.statePrev, StateValue(s.prevAfter)) << s.set;
    EXPECT_EQ(o.stateTime, 0) << s.set;
  }
  // The callback saw the time spent in the state being left.
  EXPECT_EQ(o.timeSeenByCallback, 3);
}

TEST(StateMachine, NumericStatesAndNoCallback) {
  StateMachine m;
  m.StateSetup(0);
  EXPECT_TRUE(m.State(0));
  // The number 0 and the text "0" are different states.
  EXPECT_FALSE(m.State("0"));
  m.StateSet(2);
  EXPECT_TRUE(m.State(2));
  EXPECT_EQ(m.statePrev, StateValue(0));
}

TEST(StateMachine, CallbackMayChangeStateAgain) {
  StateMachine m;
  std::vector<std::string> seen;
  m.StateSetup("a", [&](StateMachine& self, const StateValue& now, const StateValue& prev) {
    seen.push_back(prev.text() + "->" + now.text());
    // This call runs inside the outer StateSet, which must not write its own state again after the
    // callback, or "c" would be lost.
    if (now == "b") self.StateSet("c");
  });
  m.StateSet("b");
  EXPECT_EQ(seen, (std::vector<std::string>{"none->a", "a->b", "b->c"}));
  EXPECT_TRUE(m.State("c"));
}

}  // namespace
