#include "gameplay/effects/particles.h"

// Scaffold: replaced by the issue "Particles, hit flash and trails, shadows and side fill, backdrop and HUD".
void PartClearAll() {}
void PartCircle(PartLayer, double, double, int, int, double, std::optional<double>, double, double, double) {}
void PartRange(PartLayer, double, double, int, double, double, int, double, double, bool) {}
