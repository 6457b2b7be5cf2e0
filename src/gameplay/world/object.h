#pragma once
#include "engine/instance.h"
#include "foundation/state_machine.h"
#include "gameplay/effects/flash.h"
#include "gameplay/items/properties.h"

// The parent of every world object.
// Scaffold: its fields and end step come with the issue "World objects, per-kind set-up, the set spawner,
// hooks and touch interaction".
class Object : public Instance, public StateMachine, public Properties, public HitFlash {
 public:
  bool isDummy = false;
  Handle owner = noone;
  Handle target = noone;
  bool clearing = false;
  bool isPaused = false;
  bool dead = false;
  double spd = 0;  // speed along `direction`, scaled by the time scale
  int noControlFor = 0;  // frames during which the controls do not steer it
  double roll = 0, rollSpeed = 0, rollDist = 0;  // extra drawn rotation, its speed, degrees still to turn
};
