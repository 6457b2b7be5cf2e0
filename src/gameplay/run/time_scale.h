#pragma once

// The time scale Game.spd: 1 normal, 0 frozen, eased toward a target every end step.
void GameFreeze(double frames = 0, double unfreezeSpd = 1, double duration = 0);
void GameSlowDown(double target, double duration = 0);
void GameUnfreeze();
// Frames of game time as real frames at the current time scale; a frozen game (scale 0) gives the frames
// unchanged rather than an endless wait.
double AlarmTime(double frames);
// One end step of the easing: toward the target, then the timed freeze, then the timed target.
void TimeScaleUpdate();

// Difficulty modifiers, slots 0 to 10.
double Mod(int slot);
void ModSet(int slot, double value = 0);
void GameModsSetup();
void GameUpdateDifficulty(int forced = -1);
// The developer difficulty keys (numpad 8 and 2), read during a run.
void DifficultyKeys();
