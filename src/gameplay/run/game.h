#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/instance.h"
#include "foundation/achievements.h"
#include "foundation/state_machine.h"
#include "foundation/stats.h"

// The run controller.
// Scaffold: its fields and behaviour come with the issue "Run controller, time scale and difficulty".
class Game : public Instance, public StateMachine {
 public:
  void Create() override;

  double spd = 1;  // the time scale: 1 normal, 0 frozen
  double width = 1200;
  int setCount = 0;
  std::array<Stats, 3> stats;  // lifetime totals, best values, current run
  nlohmann::json cfg = nlohmann::json::object();
  nlohmann::json locks = nlohmann::json::object();  // unlocked item identifiers, value 1
  std::vector<Achievement> achievements;
};

// The time scale, or 1 while no game object exists (helpers used outside a running game).
double GameSpd();

void GameStart();
void GameStateChanged(Game& game, const StateValue& now, const StateValue& prev);
