#include "gameplay/effects/particle_emit.h"

// Scaffold: replaced by the issue "Particles, hit flash and trails, shadows and side fill, backdrop and HUD".
void Part(int, double, double, PartLayer) {}
