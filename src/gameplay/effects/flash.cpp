/*
 * Blinks a colour by counting frames: Flash loads the first phase, and each unpaused FlashUpdate
 * counts it down and swaps colours at zero.
 */
#include "gameplay/effects/flash.h"

void FlashSetup(HitFlash& obj, int base) {
  obj = HitFlash{.flashCurrent = base, .flashBack = base, .baseBlend = base};
}

void Flash(HitFlash& obj, int count, int colour, int duration) {
  obj.flashCount = count;
  obj.flashColor = colour;
  obj.flashDur = duration;
  obj.flashCurrent = colour;
  obj.flashTimer = duration;
}

int FlashUpdate(HitFlash& obj, bool paused) {
  // A finished flash leaves flashCurrent at its last phase's colour, and a pause shows that colour.
  if (paused) return obj.flashCurrent;
  if (obj.flashTimer > 0) {
    if (--obj.flashTimer == 0) {
      obj.flashCurrent = obj.flashCurrent == obj.flashColor ? obj.baseBlend : obj.flashColor;
      // With count 2 the phases are colour, base, colour; the third swap takes the count to -1, so
      // the timer stays at 0.
      if (--obj.flashCount >= 0) obj.flashTimer = obj.flashDur;
    }
    return obj.flashCurrent;
  }
  return obj.baseBlend;
}

int FlashStop(HitFlash& obj) {
  obj.flashTimer = 0;
  obj.flashCount = 0;
  return obj.flashBack;
}
