#include "foundation/easing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/math.h"
#include "gameplay/run/game.h"

double AngleDifferenceWrapped(double d) {
  // fmod keeps the sign of its left operand; the +540 brings every case into one positive turn.
  return std::fmod(std::fmod(d, 360.0) + 540.0, 360.0) - 180.0;
}

double Reach(double value, double target, double step) {
  // A value within rounding of the target lands on it: 0.1 added ten times is 0.9999999999999999, and
  // a pop-in that should take ten frames would otherwise take eleven.
  constexpr double kLand = 1e-9;
  if (value < target) return value + step > target - kLand ? target : value + step;
  return value - step < target + kLand ? target : value - step;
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

double AngleCloser(double from, double to, double step) {
  const double d = angle_difference(to, from);
  return d == 0 ? to : from + step * sign(d);
}

double BounceOffAngle(double direction, double normal) { return 2 * normal - direction - 180; }

double NormalizedAngle(double angle) {
  const double a = std::fmod(angle, 360.0);
  return a < 0 ? a + 360.0 : a;
}

int DirFromAngle(double angle) {
  const double a = NormalizedAngle(angle);
  return a > 90 && a <= 270 ? -1 : 1;
}

double clamp_view_angle(double side, double angle, double limit) {
  if (side != 1 && side != -1) return angle;
  const double reference = side == 1 ? 0 : 180;
  const double d = angle_difference(reference, angle);
  if (std::fabs(d) > limit) return reference - limit * sign(d);
  return angle;
}

double clamp_angle_stupid(double angle, double low, double high) { return clampd(angle, low, high); }

void MotionAdd(double& spd, double& direction, double dir, double amount) {
  MotionAdd(spd, direction, LengthDir(dir), amount);
}

void MotionAdd(double& spd, double& direction, const LengthDir& along, double amount) {
  const double ax = along.x(amount), ay = along.y(amount);
  double vx = ax, vy = ay;
  // At rest the old motion is a pair of zeros (for a heading whose radians are finite: beyond 1e300
  // degrees they may not be), and a zero added to a number that is not one leaves it as it is: only
  // where the push has a zero part could the zeros' signs reach the sum, so only then is the old motion
  // worked out.
  if (!(spd == 0 && std::fabs(direction) <= 1e300 && ax != 0 && ay != 0)) {
    vx = lengthdir_x(spd, direction) + ax;
    vy = lengthdir_y(spd, direction) + ay;
  }
  spd = std::hypot(vx, vy);
  if (spd != 0) direction = point_direction(0, 0, vx, vy);
}

void TurretAimAngle(double, double, double) {}

double lx(double x, double len, double dir) { return x + lengthdir_x(len, dir); }
double ly(double y, double len, double dir) { return y + lengthdir_y(len, dir); }

double round_ext(double n, int decimals) {
  if (!std::isfinite(n)) return n;
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;  // a double carries no more
  char buf[400];                     // the largest double written out in full with 17 decimals fits
  std::snprintf(buf, sizeof buf, "%.*f", decimals, n);
  return std::strtod(buf, nullptr);
}
