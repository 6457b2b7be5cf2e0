#include "foundation/state_machine.h"

void StateMachine::StateSetup(const StateValue& initial, Callback callback) {
  state = "none";
  statePrev = "none";
  stateCallback = std::move(callback);
  stateTime = 0;
  stateNext = initial;
  stateTimeOut = 0;
  stateArg = 0;
  stateSkip = false;
  StateSet(initial);
}

void StateMachine::StateSet(const StateValue& newState) {
  statePrev = state;
  state = newState;
  if (stateCallback && state != statePrev) {
    // Copies, so a callback that changes state again cannot pull the arguments from under itself.
    const StateValue now = state, prev = statePrev;
    stateCallback(*this, now, prev);
  }
  // After the callback, which still sees the time spent in the old state.
  stateTime = 0;
  stateSkip = true;
}
