#pragma once
#include "engine/instance.h"

// Scaffold: the mixer comes with the issue "Sound mixer with synthesised sounds; adverts, sign-in,
// achievements and analytics".
class Mixer : public Instance {};

// Sounds are numbered as the game's sound table numbers them.
void Sound(int id, int delay = 0, double volume = 1, int space = 10);
void SoundPlay(int id, int delay = 0, double volume = 1);
void SoundLoop(int id, int delay = 0, double volume = 1, int endIn = 0);
void MusicLoop(int id, int delay = 0, double volume = 1);
void MixerStopLoopBySfxId(int id, int endIn = 1);
void MixerLevelsUpdate();
void MusicStart();
void SoundToggle();
void MusicToggle();
// Level hooks that only the settings' change handler calls; the mixer reads the levels from the
// settings itself (MixerLevelsUpdate), so these have nothing to do.
bool MusicLevel(double level);  // false: nothing was changed
void SoundLevel(double level);
