#pragma once
#include "gameplay/world/object.h"

// Scaffold: the worm comes with the issue "Meteors, mines, the worm and hazard warnings".
class Worm : public Object {
 public:
  double maxDist = 0;
};

// Brings the worm up behind a new run's player.
// Scaffold: comes with the issue "Meteors, mines, the worm and hazard warnings".
inline void WormStart() {}
