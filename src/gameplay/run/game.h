#pragma once
#include <string>

#include "engine/instance.h"
#include "foundation/state_machine.h"

// The run controller.
// Scaffold: its fields and behaviour come with the issue "Run controller, time scale and difficulty".
class Game : public Instance, public StateMachine {
 public:
  void Create() override;

  double spd = 1;  // the time scale: 1 normal, 0 frozen
  double width = 1200;
  int setCount = 0;
};

// The time scale, or 1 while no game object exists (helpers used outside a running game).
double GameSpd();

void GameStart();
void GameStateChanged(Game& game, const StateValue& now, const StateValue& prev);
