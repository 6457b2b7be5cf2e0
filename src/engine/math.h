#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

// Degree trigonometry with y growing downward: direction a points along (cos a, -sin a).
namespace eng {
inline constexpr double kPi = 3.14159265358979323846;
inline double degtorad(double d) { return d * kPi / 180.0; }
inline double radtodeg(double r) { return r * 180.0 / kPi; }
inline double dcos(double d) { return std::cos(degtorad(d)); }
inline double dsin(double d) { return std::sin(degtorad(d)); }
}  // namespace eng

inline double lengthdir_x(double len, double dir) { return len * eng::dcos(dir); }
inline double lengthdir_y(double len, double dir) { return -len * eng::dsin(dir); }

// A direction's cosine and sine worked out once, for several lengths along it: x(len) and y(len) are
// lengthdir_x(len, dir) and lengthdir_y(len, dir) to the bit.
struct LengthDir {
  explicit LengthDir(double dir) : cos(eng::dcos(dir)), sin(eng::dsin(dir)) {}
  double x(double len) const { return len * cos; }
  double y(double len) const { return -len * sin; }
  double cos, sin;
};

// Direction from (x1, y1) to (x2, y2) in [0, 360).
inline double point_direction(double x1, double y1, double x2, double y2) {
  double d = eng::radtodeg(std::atan2(-(y2 - y1), x2 - x1));
  return d < 0 ? d + 360.0 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}
// Whether hypot(dx, dy) < r, told from the squares where they decide it: the sum of squares is within 3
// units of its last place of the square of the distance, and hypot within 1 of the distance, so a square
// below or above r * r by a margin of 2^-40 of it settles the question either way. Radii too large or
// too small to square, and NaN, are asked of hypot.
inline bool DistanceBelow(double dx, double dy, double r) {
  if (r >= 0x1p-500 && r <= 0x1p500) {
    const double s = dx * dx + dy * dy, r2 = r * r;
    if (s < r2 * (1 - 0x1p-40)) return true;
    if (s > r2 * (1 + 0x1p-40)) return false;
  }
  return std::hypot(dx, dy) < r;
}
// Whether two numbers are the same bits: unlike ==, -0 and +0 differ and a NaN equals its own bits.
inline bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
inline double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// clamp that tolerates crossed bounds (the upper bound wins), unlike std::clamp.
inline double clampd(double v, double lo, double hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return v;
}
