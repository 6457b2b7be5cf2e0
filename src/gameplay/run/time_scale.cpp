/*
 * Steps the run's time scale and keeps the difficulty modifiers, all stored in the shared Game.
 * GameFreeze, GameSlowDown and GameUnfreeze only write speeds and counters; TimeScaleUpdate, run
 * once per end step, moves the scale and counts the timers down. GameUpdateDifficulty fills
 * modifier slots that are read through Mod, and retunes live worms.
 */
#include "gameplay/run/time_scale.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "gameplay/run/game.h"
#include "gameplay/world/worm.h"

namespace {
bool ValidSlot(int slot) { return slot >= 0 && slot < int(std::tuple_size_v<decltype(Game::mods)>); }
}  // namespace

// With frames at 0 no freeze timer runs, so the scale stays at 0 until a duration runs out or
// another call changes it.
void GameFreeze(double frames, double unfreezeSpd, double duration) {
  Game& g = the<Game>();
  g.spd = 0;
  g.targetSpd = 0;
  g.freezeFor = frames;
  g.unfreezeSpd = unfreezeSpd;
  g.spdDuration = duration;
}

void GameSlowDown(double target, double duration) {
  Game& g = the<Game>();
  g.spd = 1;
  g.targetSpd = target;
  g.spdDuration = duration;
  g.freezeFor = 0;
  g.unfreezeSpd = 1;
}

// At scale 0.5, 20 frames of game time become 40 real ones.
double AlarmTime(double frames) {
  const double spd = GameSpd();
  return spd > 0 && std::isfinite(spd) ? frames * (1 / spd) : frames;
}

void GameUnfreeze() {
  Game& g = the<Game>();
  g.spd = 1;
  g.targetSpd = 1;
}

void TimeScaleUpdate() {
  Game& g = the<Game>();
  g.spd = Reach(g.spd, g.targetSpd, 0.01);
  // The duration starts counting only after the freeze. GameFreeze(5) stands still until the fifth
  // update, which sets the scale to 0.5 with 1 as its target.
  if (g.freezeFor > 0) {
    g.freezeFor -= 1;
    if (g.freezeFor <= 0) {
      g.targetSpd = g.unfreezeSpd;
      g.spd = g.unfreezeSpd * 0.5;
    }
  } else if (g.spdDuration > 0) {
    g.spdDuration -= 1;
    if (g.spdDuration <= 0 && g.targetSpd != 1) g.targetSpd = 1;
  }
}

double Mod(int slot) { return ValidSlot(slot) ? the<Game>().mods[size_t(slot)] : 0.0; }
void ModSet(int slot, double value) {
  if (ValidSlot(slot)) the<Game>().mods[size_t(slot)] = value;
}

void GameModsSetup() {
  for (int i = 0; i <= 6; i++) ModSet(i, 0);
  ModSet(7, 15);
  ModSet(8, 0);
  ModSet(9, 2);
  ModSet(10, 0);
}

void GameUpdateDifficulty(int forced) {
  Game& g = the<Game>();
  ModSet(7, 15);
  // A forced value of -1 means none was asked for. An update at block 1 sets nextDifficulty to 1 +
  // 5 + 1 = 7, so the next unforced one comes at block 8.
  if (!(g.obstacleBlocks > g.nextDifficulty || g.difficulty == -1 || forced != -1)) return;
  g.difficultyBonus += 1;
  g.difficulty += 1;
  if (forced != -1) g.difficulty = forced;
  // The play keeps to one difficulty: every update lands on 1, whatever was asked for.
  g.difficulty = std::clamp(g.difficulty, 1, 1);
  const double d = g.difficulty;
  ModSet(0, 0.5 * d);
  ModSet(1, 5000 - 400 * d);
  ModSet(2, 1.5 + 0.25 * d);
  ModSet(3, d);
  ModSet(4, 0.5 * d);
  ModSet(5, 500 * (1 - d));
  ModSet(8, d);
  g.nextDifficulty = g.obstacleBlocks + (g.difficulty == 0 ? 4 : 5 + g.difficulty);
  if (d > 2) ModSet(6, 0.05 * (d - 2));
  Log("DIFFICULTY UPDATE: " + std::to_string(g.difficulty));
  // Worms hold their own copies of slots 1 and 2, so those already in the world are updated too.
  world().with<Worm>([](Worm& w) {
    w.spd = Mod(2);
    w.maxDist = Mod(1);
  });
}

void DifficultyKeys() {
  if (!GameIsRunning()) return;
  Game& g = the<Game>();
  if (world().input.KeyPressed("Keypad 8")) GameUpdateDifficulty(g.difficulty + 1);
  if (world().input.KeyPressed("Keypad 2")) GameUpdateDifficulty(g.difficulty - 1);
}
