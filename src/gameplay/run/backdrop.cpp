#include "gameplay/run/backdrop.h"

// Scaffold: the backdrop comes with the issue "Particles, hit flash and trails, shadows and side fill,
// backdrop and HUD".
void GameTile(bool) {}
