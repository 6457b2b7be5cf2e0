#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/instance.h"
#include "engine/world.h"
#include "foundation/achievements.h"
#include "foundation/state_machine.h"
#include "foundation/stats.h"
#include "gameplay/collision/play_roster.h"
#include "gameplay/run/backdrop.h"

struct SetData;

// The run controller: the game's state, the playfield, the spawning cursor and the set pool, the time scale
// and difficulty, the statistics, settings and unlocks.
class Game : public Instance, public StateMachine {
 public:
  void Create() override;
  void BeginStep() override;
  void EndStep() override;
  void Alarm(int n) override;
  void Draw() override;     // the backdrop
  void DrawGui() override;  // the HUD

  // Playfield, in world units; edges recomputed every end step.
  double width = 1200;
  double left = 0, right = 0, center = 0, top = 0, bottom = 0, middle = 0;
  PlayRoster roster;  // which objects the collision pass visits

  // Time scale (see time_scale.h).
  double spd = 1, targetSpd = 1, spdDuration = 0, freezeFor = 0, unfreezeSpd = 1;

  // Difficulty and its modifier slots (0 to 10 in use).
  std::array<double, 20> mods{};
  int difficulty = -1;
  int nextDifficulty = 5;
  int difficultyBonus = 0;

  // Spawning cursor and history.
  double yGame = 0;
  double yNextObstacles = -2048;
  int obstacleBlocks = 0;
  double yOffset = 0;
  int setIndex = 0, setPrevious = 0, lastSetDifficulty = -1, nextMiniboss = 0, lastShopSpawn = 0, shopsSpawned = 0;
  std::shared_ptr<SetData> testSet;

  // The catalogue's sets, and the working pool that shares those records.
  std::vector<std::shared_ptr<SetData>> setData;
  std::shared_ptr<SetData> tutData, tutAlt, atmData, adSet;
  int setCount = 0;
  std::vector<std::shared_ptr<SetData>> sets;

  double dist = 0;  // the run's greatest climb, world units
  double yStart = 0;
  std::string strDist = "0", strGems = "0";

  std::array<Stats, 3> stats;  // lifetime totals, best values, current run
  nlohmann::json cfg = nlohmann::json::object();
  nlohmann::json locks = nlohmann::json::object();  // unlocked item identifiers, value 1
  std::vector<Achievement> achievements;

  double gameZoomTarget = 1;
  // Backdrop (backdrop.h): star rows and planets, their scroll fed by the camera's vertical movement.
  std::vector<StarSet> starTiles;
  int horTiles = 0;     // stars per row; 0 until the rows are built
  double verTiles = 0;  // the field's height in rows, 4096 / 192
  double yBg = 0, yPlanet = 0;
  std::vector<Planet> planets;
  double yNextWall = 0, yNextTiling = 0;
  double bannerAlpha = 0, bannerTimeOut = 0;  // counted down while drawing; nothing shows a banner
  double pickupAngle = 0;
  bool blurred = false;
  bool inGame = false;  // read by the menu kit's MenuShowAbove; nothing sets it
  int ignoreInput = 0;

  // Carried from the original design; nothing behaves by them.
  bool isScrolling = false;
  std::string mode = "default";
  double planetSpd = 0, distPx = 0, yPrev = 0;
  bool endReady = false, canLoad = false;
  bool cloudRisk = false;  // a save was chosen with no cloud copy to compare it with
  double step = 0;
};

// The time scale, or 1 while no game object exists (helpers used outside a running game). Inline: every
// object asks for it several times a frame.
inline double GameSpd() {
  const Game* g = world().single<Game>();
  return g ? g->spd : 1.0;
}

// The game's states, by the text the log and the state changes show.
inline constexpr const char* GAME_WAITING = "waiting";          // the title, between runs
inline constexpr const char* GAME_RUNNING = "running";
inline constexpr const char* GAME_PAUSED = "paused";
inline constexpr const char* GAME_OVER = "over";
inline constexpr const char* GAME_EDITOR = "editor";            // the set editor
inline constexpr const char* GAME_TEST = "test";                // test play from the editor
inline constexpr const char* GAME_TEST_PAUSED = "testPaused";

const StateValue& GameState();
bool GameState(const StateValue& s);
bool GameIsRunning();  // "running" or "test"
bool IsEditMode();     // "editor" or "test"
bool GameIsPaused();   // "paused" or "testPaused"
void GameStateSet(const StateValue& s);

void GameStart();
void GameObstaclesPrepare();
void GameStartTimer();
void GameRestart();
void GameClear();
void GameOver();
double ScoreCalculate();
void GameUpdateStrings();
void GamePause();
// Back to "running", whatever the state was.
void GameResume();
// Clears the field and starts a new game (the title pages).
void GameReset();
// Appends a set to the working pool.
void SetAdd(const std::shared_ptr<SetData>& set);
void GameBack();
void PauseButtonPressed();
void GameStateChanged(Game& game, const StateValue& now, const StateValue& prev);
