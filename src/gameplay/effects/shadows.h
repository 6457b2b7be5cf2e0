#pragma once
#include "engine/instance.h"

// Scaffold: the shadow layer comes with the issue "Particles, hit flash and trails, shadows and side fill,
// backdrop and HUD".
class Shadows : public Instance {};
