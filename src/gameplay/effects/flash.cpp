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
