#pragma once
#include "engine/instance.h"

// The point ahead of the player that the camera follows. The player makes it and sets its target; it eases a
// fraction of the way there every step while active (a pause switches it off, so the view holds still).
class TrackBall : public Instance {
 public:
  void Create() override;
  void Step() override;

  Handle owner = noone;  // the player that made it
  double tx = 0, ty = 0;  // the point it moves toward
  double lerpSpd = 0.04;  // fraction of the remaining distance covered each step
  double radius = 600;    // look-ahead distance at full speed
  bool active = true;
};
