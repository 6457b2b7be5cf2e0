/*
 * Eases the camera's look-ahead point, which starts out as its own target.
 */
#include "gameplay/player/track_ball.h"

void TrackBall::Create() {
  depth = -9999;
  tx = x;
  ty = y;
}

void TrackBall::Step() {
  if (!active) return;
  x += (tx - x) * lerpSpd;
  y += (ty - y) * lerpSpd;
}
