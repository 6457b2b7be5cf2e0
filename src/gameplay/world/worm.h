#pragma once
#include "gameplay/world/object.h"

// Scaffold: the worm comes with the issue "Meteors, mines, the worm and hazard warnings".
class Worm : public Object {
 public:
  double maxDist = 0;
};

// Slows every worm: its speed factor becomes `mod` for `frames` frames.
void DangerSpdMod(double mod, double frames = 60);
