#pragma once

// value moved toward target by step (step >= 0), never past it.
double Reach(double value, double target, double step);
// The shortest signed turn from b to a, in [-180, 180).
double angle_difference(double a, double b);
