#pragma once
#include "engine/instance.h"

// The short-lived picture of a blast or a gas cloud. It pushes nothing itself (Boom does) and has no
// world-object behaviour. It pops to its size, holds it `stayFor` frames of game time, then puffs into
// smoke and goes.
class Explosion : public Instance {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;

  double scale = 1;
  double scaleTarget = 1;  // 1 or 0.9 at random
  double scaleSpd = 0.2;   // per frame, whatever the time scale
  double blastRadius = 350;
  bool hide = false;    // ending: smoke and removal at the next step
  double angleSpd = 0;  // degrees a frame added to the drawn angle
  double stayFor = 20;  // frames at full size, at time scale 1
  double dir = 1;       // 1 or -1: horizontal mirror
};

// A blast at (x, y): pushes every free, knockable world object within `radius` away from it, shakes the
// view and plays the blast when it is near the view, and leaves an Explosion, which it returns. Nothing
// happens, and the result is nullptr, after a game over or in the editor.
Explosion* Boom(double x, double y, double radius = 256);
// A gas cloud at (x, y): the picture only, held a little longer.
Explosion* CreateGasCloud(double x, double y);
