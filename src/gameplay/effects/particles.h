#pragma once
#include "engine/instance.h"

// Scaffold: particles come with the issue "Particles, hit flash and trails, shadows and side fill,
// backdrop and HUD".
class Particles : public Instance {};

// Clears every particle of the three layers.
void PartClearAll();
