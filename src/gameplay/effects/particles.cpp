#include "gameplay/effects/particles.h"

// Scaffold: replaced by the issue "Particles, hit flash and trails, shadows and side fill, backdrop and HUD".
void PartClearAll() {}
