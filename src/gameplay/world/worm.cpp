#include "gameplay/world/worm.h"

// Scaffold: replaced by the issue "Meteors, mines, the worm and hazard warnings".
void DangerSpdMod(double, double) {}
