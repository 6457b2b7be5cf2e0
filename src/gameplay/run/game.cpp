#include "gameplay/run/game.h"

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/files.h"

void Game::Create() {
  depth = 7;
  StateSetup("waiting", [this](StateMachine&, const StateValue& now, const StateValue& prev) {
    GameStateChanged(*this, now, prev);
  });
  Log("GAME SET COUNT: " + std::to_string(setCount));
}

double GameSpd() {
  Game* g = world().single<Game>();
  return g ? g->spd : 1.0;
}

// Scaffold: replaced by the issue "Run controller, time scale and difficulty".
void GameStart() {}

// Scaffold: replaced by the issue "Run controller, time scale and difficulty".
void GameStateChanged(Game&, const StateValue& now, const StateValue&) {
  if (now == "waiting") CameraSetGuiScale(1);
}
