#pragma once

// Stepping values and angles toward a target. Angles are degrees, counter-clockwise, y down. The ...Spd
// variants scale the step by the time scale, so they stand still while the game is frozen.
// Scaffold: replaced by the issue "General helpers, easing and angle helpers".

// The shortest turn from b to a, in [-180, 180); exactly opposite angles give -180.
double angle_difference(double a, double b);

// value moved toward target by step (>= 0), never past it.
double Reach(double value, double target, double step);
double ReachSpd(double value, double target, double step);
// angle turned toward target the short way by step, never past it.
double ReachAngle(double angle, double target, double step);
double ReachAngleSpd(double angle, double target, double step);
