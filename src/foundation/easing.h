#pragma once
#include <string>

struct LengthDir;

// Stepping values and angles toward a target, and small angle tools. Angles are degrees,
// counter-clockwise, y down. A step is an amount per frame; the ...Spd variants scale it by the time
// scale, so they stand still while the game is frozen. Results are not wrapped into [0, 360) unless
// a function says so.

// The whole formula of angle_difference, for a difference of a turn or more, infinite or NaN.
double AngleDifferenceWrapped(double d);

// The shortest turn from b to a, in [-180, 180); exactly opposite angles give -180.
// Defined as fmod(fmod(a - b, 360) + 540, 360) - 180. Within a turn the inner fmod gives a - b back as
// it is, and the outer one takes 0, 1 or 2 whole turns off a sum in [180, 900], each subtraction exact
// (the two lie within a factor of two), so the result is the formula's to the bit without calling fmod.
inline double angle_difference(double a, double b) {
  const double d = a - b;
  if (!(d > -360.0 && d < 360.0)) return AngleDifferenceWrapped(d);
  const double t = d + 540.0;
  return t - (t >= 720.0 ? 720.0 : t >= 360.0 ? 360.0 : 0.0) - 180.0;
}

// value moved toward target by step (>= 0), never past it.
double Reach(double value, double target, double step);
double ReachSpd(double value, double target, double step);
// angle turned toward target the short way by step, never past it; at exactly opposite angles it
// turns counter-clockwise.
double ReachAngle(double angle, double target, double step);
double ReachAngleSpd(double angle, double target, double step);
// from moved the fraction ratio of the short way toward to.
inline double AngleCloserRatio(double from, double to, double ratio) {
  const double d = angle_difference(to, from);
  return d == 0 ? to : from + ratio * d;
}
// from turned by step toward to, with no limit (it can pass to by up to step).
double AngleCloser(double from, double to, double step);

// direction reflected off a surface whose normal points along normal (either sense).
double BounceOffAngle(double direction, double normal);
// angle wrapped into [0, 360).
double NormalizedAngle(double angle);
// The facing side of a direction: -1 (left) when it points into (90, 270], else 1 (right).
int DirFromAngle(double angle);
// A look angle held within limit of the facing side (1 right: reference 0, -1 left: reference 180);
// any other side leaves the angle as it is.
double clamp_view_angle(double side, double angle, double limit);
// angle clamped to [low, high] as plain numbers, with no wrapping.
double clamp_angle_stupid(double angle, double low, double high);

// Adds a push of amount along dir to the velocity (spd, direction). spd comes out as the length of
// the sum (never negative); when the sum is exactly zero the old direction is kept.
void MotionAdd(double& spd, double& direction, double dir, double amount);
// The same with dir's cosine and sine already worked out (along is LengthDir(dir)).
void MotionAdd(double& spd, double& direction, const LengthDir& along, double amount);

// Does nothing and returns nothing; kept so the library is complete.
void TurretAimAngle(double a, double b, double c);

// x and y moved by len in direction dir.
double lx(double x, double len, double dir);
double ly(double y, double len, double dir);
// n as text with that many decimals, read back as a number.
double round_ext(double n, int decimals = 1);
