#pragma once
#include "gameplay/effects/particles.h"

// One particle of the slot's type at (x, y) in the layer, with the direction the type holds.
// Scaffold: comes with the issue "Particles, hit flash and trails, shadows and side fill, backdrop and HUD",
// which declares it in particles.h; this file goes then.
void Part(int slot, double x, double y, PartLayer layer = PartLayer::front);
