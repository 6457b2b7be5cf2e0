/*
 * Collects sound requests and starts them at the end of a step, then runs the fade-outs of loops.
 * Sound, SoundLoop and MusicLoop build an Sfx and hand it to MixerAdd, which queues it;
 * Mixer::EndStep later takes it out and starts it as a one-shot or a loop. The Mixer's plays list
 * remembers the step at which each sound last started, which enforces the spacing between repeats.
 * The level functions act on running loops directly, without the queue.
 */
#include "foundation/mixer.h"

#include <cmath>

#include "engine/world.h"
#include "foundation/settings.h"

namespace {

constexpr int kOneShotPriority = 5;
constexpr int kLoopPriority = 2;
constexpr int kLoopFadeFrames = 60;  // a loop's fade-out; its gain ramp lasts kLoopFadeFrames x 10 ms
constexpr double kRestoreMs = 60;
constexpr double kMusicFadeMs = 120;

// A level setting as a number; anything that is not a finite number counts as off.
double Level(const char* key) {
  const nlohmann::json v = CfgGet(key, 0);
  if (!v.is_number()) return 0;
  const double d = v.get<double>();
  return std::isfinite(d) ? d : 0;
}

Sfx* Stamp(Mixer& m, int sound) {
  for (Sfx& s : m.plays)
    if (s.id == sound) return &s;
  return nullptr;
}

// A loop ends in two phases: endIn counts the steps until the fade begins, then stopIn counts the
// steps until the sound is stopped.
bool Ending(const Sfx& loop) { return loop.endIn > 0 || loop.stopIn > 0; }

}  // namespace

// Asking uses up one step of the delay, so call it once per step: with delay 2 it answers false
// twice, then true.
bool Sfx::isReady() {
  if (delay <= 0) return true;
  delay--;
  return false;
}

void Sound(int id, int delay, double volume, int space) { MixerAdd(Sfx(id, volume, delay, space)); }

void SoundPlay(int id, int delay, double volume) { Sound(id, delay, volume); }

void SoundLoop(int id, int /*delay*/, double volume, int endIn) {
  Sfx s(id, volume);
  s.loop = true;
  s.endIn = endIn;
  MixerAdd(s);
}

void MusicLoop(int id, int /*delay*/, double volume) {
  Sfx s(id, volume);
  s.loop = true;
  s.isMusic = true;
  MixerAdd(s);
}

bool MixerShouldAdd(const Sfx& sfx) {
  Mixer& m = the<Mixer>();
  const Sfx* stamp = Stamp(m, sfx.id);
  return !stamp || m.step - stamp->step >= sfx.space;
}

void MixerAdd(const Sfx& sfx) {
  Mixer* m = world().single<Mixer>();
  if (!m || !MixerShouldAdd(sfx)) return;
  for (auto& slot : m->sfx) {
    if (!slot) {
      slot = sfx;
      return;
    }
  }
  m->sfx.push_back(sfx);
}

// Checks the spacing again at play time, because several requests for one sound can be queued
// before any has started. The first one sets the stamp; with space 4 and a start at step 10, the
// next must wait for step 14.
bool MixerShouldPlay(const Sfx& sfx) {
  Mixer& m = the<Mixer>();
  Sfx* stamp = Stamp(m, sfx.id);
  if (!stamp) {
    m.plays.push_back(sfx);
    m.plays.back().step = m.step;
    return true;
  }
  if (m.step - stamp->step < sfx.space) return false;
  stamp->step = m.step;
  return true;
}

void MixerPlaySound(int sound, double level, double attack) {
  Audio& a = *world().audio;
  a.Play(sound, kOneShotPriority, false);  // from gain 0
  a.SetGain(sound, level, attack);
}

Sfx* MixerLoopBySfxId(int sound) {
  Mixer* m = world().single<Mixer>();
  if (!m) return nullptr;
  for (Sfx& s : m->loops)
    if (s.id == sound) return &s;
  return nullptr;
}

void MixerLoopSound(const Sfx& sfx, double level) {
  Audio& a = *world().audio;
  if (Sfx* running = MixerLoopBySfxId(sfx.id)) {
    // A new request calls off a planned or running fade-out.
    running->endIn = sfx.endIn;
    running->stopIn = sfx.stopIn;
  } else {
    the<Mixer>().loops.push_back(sfx);
    a.Play(sfx.id, kLoopPriority, true);  // from gain 0
  }
  a.SetGain(sfx.id, level, sfx.attack);
}

void Mixer::EndStep() {
  soundLevel = Level("sound");

  for (auto& slot : sfx) {
    // The order matters: the delay must run out before MixerShouldPlay is asked, since a yes from
    // it records a start. A refused request stays in its slot and is tried again next step.
    if (!slot || !slot->isReady() || !MixerShouldPlay(*slot)) continue;
    const Sfx rec = *slot;
    slot.reset();
    const double level = soundLevel * rec.volume;
    if (rec.loop) {
      MixerLoopSound(rec, level);
    } else {
      MixerPlaySound(rec.id, level, rec.attack);
    }
  }

  // Each running loop counts down once per end step.
  for (size_t i = 0; i < loops.size();) {
    Sfx& loop = loops[i];
    if (loop.endIn > 0) {
      // With endIn 3 the third countdown starts the fade: stopIn becomes 60 and the gain ramp 600
      // ms. The sound itself stops 60 steps later.
      if (--loop.endIn == 0) {
        loop.stopIn = kLoopFadeFrames;
        MixerSilenceLoop(loop.id, loop.stopIn * 10);
      }
    } else if (loop.stopIn > 0) {
      if (--loop.stopIn == 0) {
        world().audio->Stop(loop.id);
        loops.erase(loops.begin() + std::ptrdiff_t(i));
        // Erasing moves the next loop to index i, so i must not advance here.
        continue;
      }
    }
    i++;
  }

  step++;
}

void MixerStopLoopBySfxId(int id, int endIn) {
  Mixer* m = world().single<Mixer>();
  if (!m) return;
  for (Sfx& loop : m->loops)
    if (loop.id == id) loop.endIn = endIn;
}

void MixerSilenceLoop(int sound, double timeMs) { world().audio->SetGain(sound, 0, timeMs); }

void MixerSilenceMusic() {
  Mixer* m = world().single<Mixer>();
  if (!m) return;
  for (const Sfx& loop : m->loops)
    if (loop.isMusic) MixerSilenceLoop(loop.id, loop.stopIn * 10);
}

void MixerSilenceLoops() {
  Mixer* m = world().single<Mixer>();
  if (!m) return;
  // A loop that is not fading has stopIn 0, so its gain drops with a ramp of 0 ms; one with 25
  // steps left gets 250 ms. Loops stay listed, which lets MixerRestoreLoops bring them back by
  // gain alone.
  for (const Sfx& loop : m->loops)
    if (!loop.isMusic) MixerSilenceLoop(loop.id, loop.stopIn * 10);
}

void MixerRestoreLoops(double level) {
  Mixer* m = world().single<Mixer>();
  if (!m) return;
  // A loop on its way out keeps fading: raising it again would end it with a click at its stop.
  for (const Sfx& loop : m->loops)
    if (!loop.isMusic && !Ending(loop)) world().audio->SetGain(loop.id, level * loop.volume, kRestoreMs);
}

bool MusicIsPlaying() { return world().audio->IsPlaying(sound_music); }

void MusicStart() {
  const double level = Level("music");
  const Sfx* running = MixerLoopBySfxId(sound_music);
  if (!MusicIsPlaying() || (running && Ending(*running))) {
    // Not playing, or fading out: ask for the loop again, which calls off the fade when it starts.
    MusicLoop(sound_music, 0, level);
  } else {
    world().audio->SetGain(sound_music, level, kMusicFadeMs);
  }
}

void MixerLevelsUpdate() {
  if (Level("music") <= 0) {
    MixerSilenceMusic();
  } else {
    MusicStart();
  }
  const double sound = Level("sound");
  if (sound <= 0) {
    MixerSilenceLoops();
  } else {
    MixerRestoreLoops(sound);
  }
}

void SoundToggle() {
  // The setting must change first, because MixerLevelsUpdate reads it back. Any level other than 0
  // switches to 0, and switching on gives 0.6, not the earlier level.
  CfgSet("sound", Level("sound") == 0 ? 0.6 : 0.0);
  MixerLevelsUpdate();
  GameSave();
}

void MusicToggle() {
  CfgSet("music", Level("music") == 0 ? 0.5 : 0.0);
  MixerLevelsUpdate();
  GameSave();
}

bool MusicLevel(double) { return false; }
void SoundLevel(double) {}
