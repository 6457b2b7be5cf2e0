#include "engine/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The quick answer from the squares is hypot's answer, at the edge of the radius and far from it.
TEST(DistanceBelow, AnswersAsHypotDoes) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> radii = {256, 1, 0.1, 3e-10, 0x1p-500, 0x1p500, 0x1.0000000000001p500, 0x1p-501, 1e300, 0,
                               -0.0, -5, inf, nan, 4.9e-324};
  std::vector<double> parts = {0, -0.0, 1, -1, 181.01933598375618, 256, -256, 1e-310, 1e200, 1e300, inf, -inf, nan};
  for (double r : radii)
    for (double dx : parts)
      for (double dy : parts)
        ASSERT_EQ(DistanceBelow(dx, dy, r), std::hypot(dx, dy) < r) << dx << " " << dy << " " << r;
  // Points whose distance lies a few units of its last place either side of the radius, in every
  // direction and at every scale the game's coordinates take, and some at random nearby.
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<double> angle(0, 2 * eng::kPi), near(0.999, 1.001), scale(-8, 8), wide(-170, 170);
  for (int i = 0; i < 40000; i++) {
    // Every fourth the touch distance, every fourth a radius whose square is too large or too small.
    const double r = i % 4 == 0 ? 256 : std::pow(10.0, i % 4 == 1 ? wide(gen) : scale(gen));
    const double a = angle(gen);
    double dx = r * std::cos(a), dy = r * std::sin(a);
    for (int k = 0; k < 4; k++) {
      ASSERT_EQ(DistanceBelow(dx, dy, r), std::hypot(dx, dy) < r) << dx << " " << dy << " " << r;
      dx = std::nextafter(dx, k % 2 ? inf : -inf);
      dy = std::nextafter(dy, k < 2 ? inf : -inf);
    }
    const double f = near(gen);
    ASSERT_EQ(DistanceBelow(dx * f, dy, r), std::hypot(dx * f, dy) < r) << dx * f << " " << dy << " " << r;
  }
}

}  // namespace
