#include "gameplay/effects/flash.h"

#include "gameplay/world/object.h"

void FlashSetup(Object& obj, int base) {
  obj.flashTimer = 0;
  obj.flashCount = 0;
  obj.flashDur = 4;
  obj.flashCurrent = base;
  obj.flashColor = 6250451;
  obj.flashBack = base;
  obj.baseBlend = base;
}

// Scaffold: replaced by the issue "Particles, hit flash and trails, shadows and side fill, backdrop and HUD".
void Flash(Object& obj, int count, int colour, int duration) {
  obj.flashCount = count;
  obj.flashColor = colour;
  obj.flashDur = duration;
  obj.flashCurrent = colour;
  obj.flashTimer = duration;
}
