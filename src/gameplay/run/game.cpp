/*
 * Runs the game's frame and its life cycle. Each frame takes input first, then settles the time
 * scale and the playfield edges before spawning and collisions run. The free functions act on the
 * one Game object: they clear the field, start, restart and end runs, and move between states.
 * GameStateChanged, registered as the state callback, brings camera, menus, thumbstick and the
 * objects' pause flags into line with the new state.
 */
#include "gameplay/run/game.h"

#include <bit>
#include <cmath>

#include "catalogue/set_catalogue.h"
#include "catalogue/set_records.h"
#include "editor/dev_controls.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/files.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/particles.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_controls.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/backdrop.h"
#include "gameplay/run/hud.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/object.h"
#include "interface/interface_input.h"
#include "interface/menus.h"
#include "interface/phone_interface.h"

void Game::Create() {
  depth = 7;
  yPrev = y;
  SetCatalogue catalogue = LoadSetCatalogue();
  for (SetData& s : catalogue.setData) setData.push_back(std::make_shared<SetData>(std::move(s)));
  tutData = std::make_shared<SetData>(std::move(catalogue.tutData));
  tutAlt = std::make_shared<SetData>(std::move(catalogue.tutAlt));
  atmData = std::make_shared<SetData>(std::move(catalogue.atmData));
  adSet = std::make_shared<SetData>(std::move(catalogue.adSet));
  setCount = int(setData.size());
  planets = PlanetsSetup();
  StateSetup(GAME_WAITING, [this](StateMachine&, const StateValue& now, const StateValue& prev) {
    GameStateChanged(*this, now, prev);
  });
  Log("GAME SET COUNT: " + std::to_string(setCount));
}

void Game::BeginStep() {
  DevControls();
  // When the interface takes the input, neither the in-run keys nor the stick are handled this
  // frame.
  if (!InterfaceControls()) {
    if (GameIsRunning()) GameControls();
    ThumbstickStep();
  }
  GameTile();
}

void Game::EndStep() {
  step += 1;
  pickupAngle += spd;  // the time scale as the previous frame left it
  TimeScaleUpdate();
  DifficultyKeys();

  // The playfield is centred in a 1200-wide world: a width of 1000 gives left 100, right 1100,
  // center 600.
  left = (1200 - width) * 0.5;
  right = left + width;
  center = left + width * 0.5;
  const ViewRect& v = world().view;
  top = v.y;
  bottom = v.y + v.h;
  middle = v.h * 0.5;

  if (GameIsRunning()) {
    if (State(GAME_RUNNING)) GameSpawnObstacles();
    GameCollisions();
  }
}

void Game::Alarm(int n) {
  if (n != 1) return;  // alarm 5 would restart the program, but nothing arms it
  if (GameIsRunning()) StatInc(STAT_TIME);
  // Re-armed in every state, so the clock keeps ticking through a pause while STAT_TIME stands
  // still.
  alarm[1] = 60;
}

void Game::Draw() { GameDrawBackdrop(); }

void Game::DrawGui() { HudDraw(); }

const StateValue& GameState() { return the<Game>().state; }
bool GameState(const StateValue& s) { return the<Game>().State(s); }
bool GameIsRunning() { return GameState(GAME_RUNNING) || GameState(GAME_TEST); }
bool IsEditMode() { return GameState(GAME_EDITOR) || GameState(GAME_TEST); }
bool GameIsPaused() { return GameState(GAME_PAUSED) || GameState(GAME_TEST_PAUSED); }
void GameStateSet(const StateValue& s) { the<Game>().StateSet(s); }

void GameStart() {
  GameClear();
  GameStateSet(GAME_WAITING);
  CameraZoom(1.2);
  CameraPan(0, 0);
  GameTile(true);
  StatsClear();
  GameStartTimer();
  // Counted after StatsClear, so the clear cannot wipe it.
  StatInc(STAT_PLAYS_STARTED);
  GameObstaclesPrepare();
  GameClear();
  MockupShowGameStart();
}

void GameObstaclesPrepare() {
  Game& g = the<Game>();
  // Replaces the pool, dropping sets that SetAdd appended. The min keeps the end iterator within
  // setData should setCount exceed its size.
  g.sets.assign(g.setData.begin(), g.setData.begin() + std::min<size_t>(size_t(g.setCount), g.setData.size()));
  for (size_t i = 0; i < g.sets.size(); i++) {
    // The pool shares its records with setData, so these writes show there too.
    g.sets[i]->index = int(i);
    g.sets[i]->counter = 0;
  }
}

void GameStartTimer() { the<Game>().alarm[1] = 60; }

// Unlike GameStart, this does not call GameObstaclesPrepare, so the set pool is not refilled here.
void GameRestart() {
  Log("GameRestart");
  GameClear();
  StatsClear();
  GameStartTimer();
  StatInc(STAT_PLAYS_STARTED);
  SpawnPlayer(0.5 * the<Game>().width, gy(1024));
}

namespace {
// Looks one owner up; an object whose owner is gone counts as not owned by a dummy and gets
// cleared.
bool OwnedByDummy(const Object& o) {
  const Object* owner = world().get<Object>(o.owner);
  return owner && owner->isDummy;
}
}  // namespace

void GameClear() {
  Log("GameClear()");
  PartClearAll();
  world().with<Object>([](Object& o) {
    if (o.isDummy || OwnedByDummy(o)) return;
    // Set before the destroy call, so the flag is already true when the object's destruction runs.
    o.clearing = true;
    o.target = noone;
    world().destroy(&o);
  });
  world().with<Explosion>([](Explosion& e) { world().destroy(&e); });

  Game& g = the<Game>();
  GameModsSetup();
  const nlohmann::json blur = CfgGet("blur", false);
  // Reading a bool from another JSON type throws, so such a setting counts as false.
  g.blurred = blur.is_boolean() && blur.get<bool>();
  g.yNextObstacles = -2048;
  g.obstacleBlocks = 0;
  g.setIndex = 0;
  g.nextMiniboss = to_int(Mod(7));
  g.lastShopSpawn = 0;
  g.yGame = 0;
  g.yOffset = 0;
}

void GameOver() {
  Game& g = the<Game>();
  g.StateSet(GAME_OVER);
  StatInc(STAT_PLAYS_ENDED);
  // The score goes in before StatsSave, and the lock check runs before GameSave.
  StatSet(STAT_SCORE, ScoreCalculate());
  StatsSave();
  ItemLocksCheck();
  GameSave();
  world().with<Thumbstick>([](Thumbstick& t) { world().destroy(&t); });
  MockupShowGameOver();
}

// A distance of 500 with 12 gems collected scores 500 + 30 * 12 = 860.
double ScoreCalculate() { return Stat(STAT_DIST) + 30 * Stat(STAT_GEMS_COLLECTED); }

namespace {
// The text of a number, kept for the last number asked: the statistics shown are asked for most frames and
// change far less often. Numbers are compared by their bits (0 and -0 read differently).
struct NumberText {
  uint64_t bits = 0;
  std::string text;
  // Needed because bits starts as the pattern of 0: without the flag, a first 0 would return the
  // empty text.
  bool made = false;
  const std::string& operator()(double v) {
    if (!made || std::bit_cast<uint64_t>(v) != bits) {
      text = LogText(v);
      bits = std::bit_cast<uint64_t>(v);
      made = true;
    }
    return text;
  }
};
}  // namespace

void GameUpdateStrings() {
  // One cache per number: a shared one would be overwritten whenever the two values differ.
  static NumberText dist, gems;
  Game& g = the<Game>();
  g.strDist = dist(Stat(STAT_DIST));
  g.strGems = gems(Stat(STAT_GEMS));
}

void GameResume() { GameStateSet(GAME_RUNNING); }

void GameReset() {
  GameClear();
  GameStart();
}

void SetAdd(const std::shared_ptr<SetData>& set) { the<Game>().sets.push_back(set); }

// Toggles within a pair of states, so test play resumes as test play; other states are left alone.
void GamePause() {
  Game& g = the<Game>();
  if (g.State(GAME_TEST)) g.StateSet(GAME_TEST_PAUSED);
  else if (g.State(GAME_TEST_PAUSED)) g.StateSet(GAME_TEST);
  else if (g.State(GAME_RUNNING)) g.StateSet(GAME_PAUSED);
  else if (g.State(GAME_PAUSED)) g.StateSet(GAME_RUNNING);
}

void GameBack() {
  if (GameState(GAME_RUNNING) || GameState(GAME_TEST) || GameState(GAME_PAUSED) || GameState(GAME_TEST_PAUSED))
    GamePause();
}

void PauseButtonPressed() {
  // From the controls page the button leads back to the pause menu without touching the state.
  if (MenuIsActive(MenuShowControls)) {
    MenuShow(MenuShowPause);
    return;
  }
  GamePause();
}

void GameStateChanged(Game& game, const StateValue& now, const StateValue&) {
  Log("GameStateChanged(): " + now.text());
  Camera* cam = world().single<Camera>();
  if (now == GAME_OVER || now == GAME_WAITING) {
    if (cam) CameraSetGuiScale(cam->guiScaleMenu);
  } else if (now == GAME_PAUSED || now == GAME_TEST_PAUSED) {
    GameFreeze(0, 0);
    world().with<TrackBall>([](TrackBall& t) { t.active = false; });
    world().with<Thumbstick>([](Thumbstick& t) { t.active = false; });
    world().with<Object>([](Object& o) { o.isPaused = true; });
    if (cam) {
      // Saved before CameraZoom sets the target to 1, so that resuming can restore it.
      game.gameZoomTarget = cam->zoomTarget;
      CameraZoom(1, cam->zoomSpeed);
    }
    MenuShow(MenuShowPause);
  } else if (now == GAME_RUNNING || now == GAME_TEST) {
    GameUnfreeze();
    MenuHide(MenuShowPause);
    if (cam) {
      CameraSetGuiScale(cam->guiScaleGame);
      CameraZoom(game.gameZoomTarget, cam->zoomSpeed);
    }
    world().with<TrackBall>([](TrackBall& t) { t.active = true; });
    world().with<Thumbstick>([](Thumbstick& t) {
      t.active = true;
      // A deflection left from before the pause would otherwise still be there on resuming.
      t.length = 0;
      t.angle = 0;
      t.used = false;
    });
    world().with<Object>([](Object& o) { o.isPaused = false; });
  }
  // Reached on every state change, whichever branch ran: the stick ignores its input for 10
  // frames.
  world().with<Thumbstick>([](Thumbstick& t) { t.ignoreFor = 10; });
}
