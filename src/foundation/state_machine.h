#pragma once
#include <functional>

#include "engine/state_value.h"

// A small string-keyed state machine that an instance carries by inheriting it.
class StateMachine {
 public:
  // Called on a real change of state, with the owner, the new state and the previous one.
  using Callback = std::function<void(StateMachine& owner, const StateValue& now, const StateValue& prev)>;

  StateValue state{"none"};
  StateValue statePrev{"none"};
  Callback stateCallback;
  double stateTime = 0;  // the owner advances it; StateSet restarts it
  StateValue stateNext{"none"};
  double stateTimeOut = 0;
  double stateArg = 0;
  bool stateSkip = false;

  // Puts the fields in place, then enters `initial` (so a callback hears "none" -> initial at once).
  void StateSetup(const StateValue& initial, Callback callback = {});
  void StateSet(const StateValue& newState);
  const StateValue& State() const { return state; }
  bool State(const StateValue& s) const { return state == s; }

  virtual ~StateMachine() = default;
};
