#include "foundation/easing.h"

#include <cmath>

#include "gameplay/run/game.h"

// Scaffold: replaced by the issue "General helpers, easing and angle helpers".
double angle_difference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  d = std::fmod(d + 540.0, 360.0);
  if (d < 0) d += 360.0;
  return d - 180.0;
}

double Reach(double value, double target, double step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

double ReachSpd(double value, double target, double step) { return Reach(value, target, step * GameSpd()); }

double ReachAngle(double angle, double target, double step) {
  if (angle == target) return angle;
  const double d = angle_difference(angle, target);
  if (d <= -step) return angle + step;
  if (d >= step) return angle - step;
  return target;
}

double ReachAngleSpd(double angle, double target, double step) {
  return ReachAngle(angle, target, step * GameSpd());
}
