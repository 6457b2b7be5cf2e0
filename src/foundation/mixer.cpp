#include "foundation/mixer.h"

// Scaffold: replaced by the issue "Sound mixer with synthesised sounds; adverts, sign-in, achievements and
// analytics".
void Sound(int, int, double, int) {}
void SoundPlay(int, int, double) {}
void SoundLoop(int, int, double, int) {}
void MusicLoop(int, int, double) {}
void MixerStopLoopBySfxId(int, int) {}
void MixerLevelsUpdate() {}
void MusicStart() {}
void SoundToggle() {}
void MusicToggle() {}

bool MusicLevel(double) { return false; }
void SoundLevel(double) {}
