#include "foundation/easing.h"

#include <cmath>

// Scaffold: replaced by the issue "General helpers, easing and angle helpers".
double Reach(double value, double target, double step) {
  return value < target ? std::fmin(value + step, target) : std::fmax(value - step, target);
}

// Scaffold: replaced by the issue "General helpers, easing and angle helpers".
double angle_difference(double a, double b) { return std::fmod(std::fmod(a - b, 360.0) + 540.0, 360.0) - 180.0; }
