#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/instance.h"
#include "foundation/sounds.h"

// One sound request. Times: `delay`, `space`, `endIn`, `stopIn` in mixer frames; `attack` in ms.
struct Sfx {
  Sfx(int id_, double volume_ = 1, int delay_ = 0, int space_ = 10, double attack_ = 5)
      : id(id_), volume(volume_), delay(delay_), attack(attack_), space(space_) {}

  int id;
  double volume;   // factor on the sound level
  int delay;       // frames to wait in the queue
  double attack;   // fade-in from silence, ms
  int space;       // least frames between two starts of this sound
  bool loop = false;
  bool isMusic = false;  // exempt from the sound level's silencing
  int64_t step = 0;      // on a sound's stamp: the mixer frame of its last start
  int endIn = 0;         // loops: frames until the fade-out begins; 0 = none planned
  int stopIn = 0;        // loops: frames left in the fade-out

  // True once the delay is over; otherwise counts the delay down by one frame.
  bool isReady();
};

// Every sound goes through here. Requests queue; the end step starts those whose delay is over and
// whose spacing allows, keeps one running loop per sound and fades loops out on request.
class Mixer : public Instance {
 public:
  void EndStep() override;

  std::vector<std::optional<Sfx>> sfx;  // the queue; a started record leaves a free slot
  std::vector<Sfx> loops;               // running loops, one per sound
  std::vector<Sfx> plays;               // spacing stamps, one per sound that ever started
  int64_t step = 0;                     // mixer frames so far
  double soundLevel = 0;                // the setting "sound", read at every end step
};

// Requests. Sounds are numbered as foundation/sounds.h numbers them.
void Sound(int id, int delay = 0, double volume = 1, int space = 10);
void SoundPlay(int id, int delay = 0, double volume = 1);
// A loop is never held back by a delay, only by the spacing; `delay` is accepted and has no effect.
void SoundLoop(int id, int delay = 0, double volume = 1, int endIn = 0);
void MusicLoop(int id, int delay = 0, double volume = 1);
void MixerAdd(const Sfx& sfx);
// Every running loop of the sound begins its fade-out after `endIn` end steps.
void MixerStopLoopBySfxId(int id, int endIn = 1);

// Levels.
void MixerLevelsUpdate();
void MixerSilenceMusic();
void MixerSilenceLoops();
void MixerRestoreLoops(double level);
void MusicStart();
bool MusicIsPlaying();
void SoundToggle();
void MusicToggle();
// Per-level hooks of a settings change: as the game has them, they change nothing and the music one
// answers false. The levels take effect through MixerLevelsUpdate.
bool MusicLevel(double level);
void SoundLevel(double level);

// The mixer's own steps.
bool MixerShouldAdd(const Sfx& sfx);
bool MixerShouldPlay(const Sfx& sfx);
void MixerPlaySound(int sound, double level, double attack);
void MixerLoopSound(const Sfx& sfx, double level);
Sfx* MixerLoopBySfxId(int sound);
void MixerSilenceLoop(int sound, double timeMs);
