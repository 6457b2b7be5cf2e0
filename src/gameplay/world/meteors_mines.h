#pragma once
#include "gameplay/enemies/enemies.h"

// Scaffold: meteors and mines come with the issue "Meteors, mines, the worm and hazard warnings"; these
// carry what placing, drawing and colliding them needs.

// A mine: static, patrolling on rails, rotating about a pin, falling or following, by its subtype.
class Mine : public Enemy {
 public:
  void Create() override;
  void Destroy() override {}  // its own only: what hangs on it is not released
};

// An invisible marker that launches a meteor from a corner of the view.
class MeteorSpawn : public Object {
 public:
  void Create() override;
  double meteorSpd = 12;  // the launched meteor's speed
  double yOffset = 0;     // added height above the view's top edge for the launch point
};
