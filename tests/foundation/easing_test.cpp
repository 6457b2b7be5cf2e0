#include "foundation/easing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/math.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

struct Case3 {
  double a, b, c, want;
};

TEST(Easing, AngleDifferenceIsTheShortTurnInHalfOpenRange) {
  const std::vector<Case3> cases = {
      {10, 350, 0, 20},   {350, 10, 0, -20}, {0, 180, 0, -180}, {180, 0, 0, -180}, {720, 0, 0, 0},
      {-90, 90, 0, -180}, {45, -45, 0, 90},  {1, 0, 0, 1},      {-725, 0, 0, -5},  {179, -179, 0, -2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(angle_difference(c.a, c.b), c.want) << c.a << " " << c.b;
  for (double a = -1000; a <= 1000; a += 37.5) {
    for (double b = -1000; b <= 1000; b += 41.25) {
      const double d = angle_difference(a, b);
      ASSERT_GE(d, -180) << a << " " << b;
      ASSERT_LT(d, 180) << a << " " << b;
      // b turned by d is a (mod 360).
      ASSERT_NEAR(std::remainder(b + d - a, 360.0), 0, 1e-9) << a << " " << b;
    }
  }
}

// angle_difference skips fmod within a turn; it must still give the fmod formula's bits everywhere:
// at the edges where the sum lands on 360 or 720 or the difference on a whole turn, for either zero,
// for tiny and huge angles, infinities and NaN.
TEST(Easing, AngleDifferenceGivesTheFmodFormulasBits) {
  auto formula = [](double a, double b) { return std::fmod(std::fmod(a - b, 360.0) + 540.0, 360.0) - 180.0; };
  auto same = [](double x, double y) {
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y) || (std::isnan(x) && std::isnan(y));
  };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> values = {0.0, -0.0, 4.9e-324, -4.9e-324, 1e-300, 0.1, 1, 90, 179.99999999999997, 180,
                                270, 359.99999999999994, 360, 360.00000000000006, 540, 719.9999999999999, 720,
                                1080, 1e15, 1e300, inf, nan};
  for (size_t i = 0, n = values.size(); i < n; i++) {
    values.push_back(-values[i]);
    values.push_back(std::nextafter(values[i], inf));
    values.push_back(std::nextafter(values[i], -inf));
  }
  for (double a : values)
    for (double b : values) {
      ASSERT_TRUE(same(angle_difference(a, b), formula(a, b))) << a << " " << b;
      const double d = formula(b, a);
      ASSERT_TRUE(same(AngleCloserRatio(a, b, 0.3), d == 0 ? b : a + 0.3 * d)) << a << " " << b;
    }
  // Differences scattered over every scale, and those a hair either side of the edges of the quick path.
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> angle(-1000, 1000), scale(-30, 10);
  for (int i = 0; i < 200000; i++) {
    const double a = angle(gen), b = a - std::copysign(std::pow(10.0, scale(gen)), angle(gen));
    ASSERT_TRUE(same(angle_difference(a, b), formula(a, b))) << a << " " << b;
  }
  for (double edge : {-360.0, -180.0, 0.0, 180.0, 360.0}) {
    double d = edge;
    for (int k = 0; k < 64; k++) d = std::nextafter(d, -inf);
    for (int k = 0; k < 128; k++, d = std::nextafter(d, inf))
      for (double b : {0.0, 0.25, 333.0, -1234.5}) ASSERT_TRUE(same(angle_difference(b + d, b), formula(b + d, b))) << d;
  }
}

TEST(Easing, ReachTable) {
  const std::vector<Case3> cases = {
      {5, 5, 1, 5}, {4.5, 5, 1, 5}, {10, 0, 3, 7}, {0, 10, 3, 3}, {1, 0, 5, 0}, {2, 9, 0, 2}, {-3, -1, 1, -2},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Reach(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

TEST(Easing, ReachLandsDespiteRoundingOfRepeatedSteps) {
  // Ten steps of 0.1 from 0 must land on 1 (a ten-frame pop-in), both ways.
  double up = 0, down = 1;
  for (int i = 0; i < 9; i++) up = Reach(up, 1, 0.1), down = Reach(down, 0, 0.1);
  EXPECT_LT(up, 1);
  EXPECT_GT(down, 0);
  EXPECT_EQ(Reach(up, 1, 0.1), 1);
  EXPECT_EQ(Reach(down, 0, 0.1), 0);
}

TEST(Easing, ReachAngleTable) {
  const std::vector<Case3> cases = {
      {0, 180, 10, 10},   // exactly opposite: counter-clockwise
      {180, 0, 10, 190},  // the same the other way round
      {350, 5, 10, 360},  // not wrapped
      {355, 10, 10, 365}, {0, 5, 10, 5},   {30, 0, 10, 20},
      {0, 30, 10, 10},    {720, 0, 10, 0},  // equal modulo 360 lands on the target's number
      {40, 40, 10, 40},   {40, 60, 0, 40}, {0, 350, 20, 350},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ReachAngle(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

// Stepping again and again never passes the target and ends exactly on it.
TEST(Easing, ReachAndReachAngleNeverOvershootAndLandExactly) {
  for (double step : {0.25, 1.0, 3.3, 7.0, 45.0, 400.0}) {
    for (double from = -370; from <= 370; from += 23.5) {
      for (double to = -370; to <= 370; to += 31.25) {
        double v = from;
        double gap = std::fabs(to - v);
        int n = 0;
        while (v != to) {
          const double next = Reach(v, to, step);
          ASSERT_LE(std::fabs(to - next), gap) << from << " " << to << " " << step;
          ASSERT_FALSE((to - v) * (to - next) < 0)
              << "passed the target: " << from << " " << to << " " << step;
          gap = std::fabs(to - next);
          v = next;
          ASSERT_LT(++n, 4000);
        }

        double a = from;
        double turn = std::fabs(angle_difference(to, a));
        n = 0;
        while (a != to) {
          const double before = angle_difference(a, to);
          const double next = ReachAngle(a, to, step);
          const double after = angle_difference(next, to);
          ASSERT_LE(std::fabs(after), turn + 1e-9) << from << " " << to << " " << step;
          // Exactly opposite counts as -180, so any sign change is a pass through the target.
          ASSERT_FALSE(before * after < 0 && std::fabs(before) != 180) << from << " " << to << " " << step;
          turn = std::fabs(after);
          a = next;
          ASSERT_LT(++n, 2000);
        }
      }
    }
  }
}

TEST(Easing, AngleCloserRatioTable) {
  const std::vector<Case3> cases = {
      {30, 100, 0.5, 65}, {30, 360, 0.5, 15}, {30, 390, 0.5, 390}, {0, 180, 0.5, -90}, {350, 10, 0.25, 355},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(AngleCloserRatio(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

TEST(Easing, AngleCloserRatioSweepMovesItsShareOfTheShortWay) {
  for (double from = -400; from <= 400; from += 17) {
    for (double to = -400; to <= 400; to += 29) {
      const double d = angle_difference(to, from);
      if (d == 0) continue;
      for (double ratio : {0.0, 0.1, 0.5, 0.9, 1.0}) {
        const double r = AngleCloserRatio(from, to, ratio);
        EXPECT_NEAR(r - from, ratio * d, 1e-9) << from << " " << to << " " << ratio;
      }
      // The whole share ends on the target's direction.
      EXPECT_NEAR(angle_difference(AngleCloserRatio(from, to, 1), to), 0, 1e-9) << from << " " << to;
    }
  }
}

TEST(Easing, AngleCloserStepsWithoutLimit) {
  const std::vector<Case3> cases = {{0, 5, 10, 10}, {0, -5, 10, -10}, {10, 370, 3, 370}, {0, 180, 4, -4}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(AngleCloser(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

TEST(Easing, DirectionHelpersTable) {
  EXPECT_DOUBLE_EQ(BounceOffAngle(30, 180), 150);
  EXPECT_DOUBLE_EQ(BounceOffAngle(150, 180), 30);
  // The other sense of the same normal reflects to the same direction.
  EXPECT_DOUBLE_EQ(NormalizedAngle(BounceOffAngle(30, 0)), NormalizedAngle(BounceOffAngle(30, 180)));

  const std::vector<std::pair<double, double>> normalized = {{-90, 270}, {360, 0},       {725, 5},     {0, 0},
                                                             {-720, 0},  {359.5, 359.5}, {-0.5, 359.5}};
  for (const auto& [in, want] : normalized) EXPECT_DOUBLE_EQ(NormalizedAngle(in), want) << in;

  const std::vector<std::pair<double, int>> sides = {{90, 1},    {270, -1},  {-100, -1}, {0, 1},
                                                     {90.5, -1}, {270.5, 1}, {180, -1},  {450, 1}};
  for (const auto& [in, want] : sides) EXPECT_EQ(DirFromAngle(in), want) << in;
}

TEST(Easing, ClampViewAngleTable) {
  struct Case {
    double side, angle, limit, want;
  };
  const std::vector<Case> cases = {
      {1, 60, 40, 40},    {1, 300, 40, -40}, {-1, 100, 40, 140},
      {-1, 260, 40, 220}, {1, 180, 40, 40},  {-1, 0, 40, 220},  // exactly opposite: reference + limit
      {1, 40, 40, 40},    {1, -40, 40, -40}, {1, 20, 40, 20},
      {-1, 170, 40, 170}, {0, 123, 40, 123}, {2, 300, 40, 300},  // any other side leaves the angle alone
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(clamp_view_angle(c.side, c.angle, c.limit), c.want) << c.side << " " << c.angle;
}

TEST(Easing, ClampAngleStupidDoesNotWrap) {
  EXPECT_DOUBLE_EQ(clamp_angle_stupid(350, -30, 30), 30);
  EXPECT_DOUBLE_EQ(clamp_angle_stupid(-10, -30, 30), -10);
  EXPECT_DOUBLE_EQ(clamp_angle_stupid(-50, -30, 30), -30);
}

TEST(Easing, MotionAddSumsTheVelocities) {
  struct Case {
    double spd, direction, dir, amount, wantSpd, wantDirection;
  };
  const std::vector<Case> cases = {
      {4, 0, 90, 3, 5, 36.8698976458440},
      {0, 123, 270, 2, 2, 270},
      {-2, 0, 0, 0, 2, 180},  // a negative speed points backwards
      {4, 0, 0, -4, 0, 0},    // exactly zero keeps the old direction
      {3, 45, 45, 0, 3, 45},
      {1, 0, 180, 3, 2, 180},
  };
  for (const auto& c : cases) {
    double spd = c.spd, direction = c.direction;
    MotionAdd(spd, direction, c.dir, c.amount);
    EXPECT_NEAR(spd, c.wantSpd, 1e-9) << c.spd << " " << c.direction << " " << c.dir << " " << c.amount;
    EXPECT_NEAR(direction, c.wantDirection, 1e-9) << c.spd << " " << c.direction << " " << c.dir;
  }
}

TEST(Easing, MotionAddGivesThePlainSumsBits) {
  // The sum as written out in full: both motions worked out and added.
  auto plain = [](double& spd, double& direction, double dir, double amount) {
    const double vx = lengthdir_x(spd, direction) + lengthdir_x(amount, dir);
    const double vy = lengthdir_y(spd, direction) + lengthdir_y(amount, dir);
    spd = std::hypot(vx, vy);
    if (spd != 0) direction = point_direction(0, 0, vx, vy);
  };
  auto same = [](double x, double y) {
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y) || (std::isnan(x) && std::isnan(y));
  };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // Speeds of either zero, headings where a cosine or sine is a signed zero or nearly one, pushes along
  // the axes (a part of the push that is a zero of either sign) and past every finite number.
  const double speeds[] = {0.0, -0.0, 4.9e-324, 1, -2, 1e300, inf, nan};
  const double headings[] = {0.0, -0.0, 90, 180, 270, -90, 360, 45, 1e-320, 1e300, 1e308, inf, -inf, nan};
  const double amounts[] = {0.0, -0.0, 4.9e-324, 1, -3, 1e-300, 1e300, inf, nan};
  for (double spd0 : speeds)
    for (double direction0 : headings)
      for (double dir : headings)
        for (double amount : amounts) {
          double spd = spd0, direction = direction0, wantSpd = spd0, wantDirection = direction0;
          plain(wantSpd, wantDirection, dir, amount);
          MotionAdd(spd, direction, dir, amount);
          ASSERT_TRUE(same(spd, wantSpd) && same(direction, wantDirection))
              << spd0 << " " << direction0 << " " << dir << " " << amount << ": " << spd << " " << direction;
          // The same along a direction worked out beforehand.
          spd = spd0, direction = direction0;
          MotionAdd(spd, direction, LengthDir(dir), amount);
          ASSERT_TRUE(same(spd, wantSpd) && same(direction, wantDirection)) << spd0 << " " << direction0;
        }
}

TEST(Easing, LengthAndRoundHelpers) {
  EXPECT_NEAR(lx(10, 5, 90), 10, 1e-12);
  EXPECT_NEAR(ly(10, 5, 90), 5, 1e-12);  // y grows downward
  EXPECT_NEAR(lx(0, 2, 180), -2, 1e-12);
  EXPECT_DOUBLE_EQ(round_ext(3.14159), 3.1);
  EXPECT_DOUBLE_EQ(round_ext(3.14159, 3), 3.142);
  EXPECT_DOUBLE_EQ(round_ext(-2.46, 1), -2.5);
  EXPECT_DOUBLE_EQ(round_ext(2.6, 0), 3);
  EXPECT_DOUBLE_EQ(round_ext(2.6, -2), 3);
}

class EasingSpdTest : public GameTest {};

TEST_F(EasingSpdTest, SpdVariantsFollowTheTimeScale) {
  StartGame();
  Game& game = the<Game>();
  game.spd = 0;
  EXPECT_DOUBLE_EQ(ReachSpd(0, 10, 2), 0);
  EXPECT_DOUBLE_EQ(ReachAngleSpd(0, 90, 10), 0);
  game.spd = 0.5;
  EXPECT_DOUBLE_EQ(ReachSpd(0, 10, 2), 1);
  EXPECT_DOUBLE_EQ(ReachAngleSpd(0, 90, 10), 5);
  game.spd = 1;
  EXPECT_DOUBLE_EQ(ReachSpd(9.5, 10, 2), 10);
}

}  // namespace
