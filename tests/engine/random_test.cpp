#include "engine/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// Hands out the outputs it is given, in order, as a 64-bit engine would.
struct Scripted {
  using result_type = uint64_t;
  static constexpr uint64_t min() { return 0; }
  static constexpr uint64_t max() { return UINT64_MAX; }
  std::vector<uint64_t> outputs;
  size_t next = 0;
  uint64_t operator()() { return outputs.at(next++); }
};

bool SameBits(double x, double y) {
  return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y) || (std::isnan(x) && std::isnan(y));
}

// The draws as the library's distributions make them.
double LibraryRandom(std::mt19937_64& g, double n) {
  if (!(n > 0) && !(n < 0)) return 0.0;
  return std::uniform_real_distribution<double>(0.0, 1.0)(g) * n;
}
int LibraryIrandom(std::mt19937_64& g, int n) {
  if (n < 0) return -LibraryIrandom(g, -n);
  return std::uniform_int_distribution<int>(0, n)(g);
}

// The engine is the library's twister: the same outputs from the same seed over many blocks, after a
// reseed in the middle of a block, and from the seed a Random starts with.
TEST(Random, TwisterGivesTheLibrarysOutputs) {
  for (uint64_t seed : {uint64_t(0), uint64_t(1), uint64_t(12345), uint64_t(1) << 63, UINT64_MAX}) {
    Twister mine(seed);
    std::mt19937_64 library(seed);
    for (int i = 0; i < 5000; i++) ASSERT_EQ(mine(), library()) << seed << " output " << i;
    mine.seed(seed ^ 0x9e3779b97f4a7c15);
    library.seed(seed ^ 0x9e3779b97f4a7c15);
    for (int i = 0; i < 1000; i++) ASSERT_EQ(mine(), library()) << seed << " reseeded, output " << i;
    // Outputs taken as reals and as integers by turns, across blocks: each real is its output's.
    for (int i = 0; i < 2000; i++) {
      if (i % 3 == 1) {
        ASSERT_EQ(mine(), library()) << seed << " mixed, output " << i;
      } else {
        ASSERT_TRUE(SameBits(mine.canonical(), random_draw::Canonical(library()))) << seed << " mixed, real " << i;
      }
    }
  }
  Random fresh;
  std::mt19937_64 library(12345);
  for (int i = 0; i < 700; i++) ASSERT_EQ(fresh.random(1.0), std::uniform_real_distribution<double>(0.0, 1.0)(library));
}

// Outputs at the edges of the conversion to a real: zero, the last that stay below 1 and those that
// round up to 2^64 (taken as the largest double below 1), the rounding ties about 2^53.
TEST(Random, CanonicalIsTheLibrarysRealForEveryOutput) {
  std::vector<uint64_t> edges = {0, 1, 2, 1ull << 11, (1ull << 53) - 1, 1ull << 53, (1ull << 53) + 1,
                                 (1ull << 54) + 2, (1ull << 54) + 6, 1ull << 63, (1ull << 63) + 1024,
                                 (1ull << 63) + 1025, (1ull << 63) + 3072, (1ull << 62) + 511, (1ull << 62) + 512, (1ull << 62) + 1536, UINT64_MAX - 1024, UINT64_MAX - 1023, UINT64_MAX - 512,
                                 UINT64_MAX - 511, UINT64_MAX};
  std::mt19937_64 spread(3);
  for (int i = 0; i < 100000; i++) edges.push_back(spread() >> (i % 64));
  Scripted s{edges};
  for (uint64_t u : edges) {
    const double want = std::uniform_real_distribution<double>(0.0, 1.0)(s);
    const double got = random_draw::Canonical(u);
    ASSERT_TRUE(SameBits(got, want)) << u << ": " << got << " against " << want;
    ASSERT_LT(got, 1.0) << u;
  }
  // A block at a time, as the twister converts its outputs: the same reals.
  for (size_t at = 0; at < edges.size(); at += random_draw::kBlock) {
    uint64_t block[random_draw::kBlock] = {};
    for (size_t k = 0; k < random_draw::kBlock && at + k < edges.size(); k++) block[k] = edges[at + k];
    double reals[random_draw::kBlock];
    random_draw::CanonicalBlock(block, reals);
    for (size_t k = 0; k < random_draw::kBlock; k++)
      ASSERT_TRUE(SameBits(reals[k], random_draw::Canonical(block[k]))) << block[k];
  }
}

// Ranges whose first product falls under the rejection threshold draw again, as the library does: the
// outputs are made to give a low half just under and at the threshold.
TEST(Random, BetweenRejectsAndRedrawsAsTheLibraryDoes) {
  for (uint64_t range : {3ull, 7ull, 100ull, 255ull, 256ull, 1000001ull, (1ull << 31) + 1, (1ull << 32) - 1}) {
    const uint64_t threshold = -range % range;
    std::vector<uint64_t> outputs = {0, 0, UINT64_MAX, 1ull << 63, 12345, UINT64_MAX / range * range};
    if (range % 2 == 1) {
      // u * inverse(range) * t has the low half t.
      uint64_t inv = range;
      for (int k = 0; k < 6; k++) inv *= 2 - range * inv;
      for (uint64_t t : {threshold ? threshold - 1 : 0, threshold, threshold + 1, uint64_t(0), range - 1})
        outputs.push_back(inv * t);
    }
    // Taken at once by every range, so a redraw near the end still has outputs to take.
    outputs.insert(outputs.end(), 4, UINT64_MAX);
    const int64_t top = int64_t(range) - 1;
    for (int64_t a : {int64_t(0), int64_t(-5), int64_t(INT_MIN)}) {
      if (a + top > INT_MAX) continue;
      Scripted mine{outputs}, library{outputs};
      while (mine.next < outputs.size() - 4) {
        const int64_t got = random_draw::Between(mine, a, a + top);
        const int want = std::uniform_int_distribution<int>(int(a), int(a + top))(library);
        ASSERT_EQ(got, want) << "range " << range << " from " << a;
        ASSERT_EQ(mine.next, library.next) << "range " << range << ": outputs taken";
      }
    }
  }
}

// A long mix of every draw the game makes, with odd arguments among them, against the library's
// distributions on an engine seeded alike: the same numbers, and the engines stay in step.
TEST(Random, DrawsAreTheLibrarysDrawForDraw) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double reals[] = {0.0, -0.0, nan, 1, -5, 2 * 3.141592653589793, 360, 1e300, -1e-300, inf, 0.25};
  const int ints[] = {0, 1, 2, 3, 255, -1, -7, 1000, INT_MAX, -INT_MAX};
  for (uint64_t seed : {uint64_t(1), uint64_t(7), uint64_t(12345), uint64_t(0xdeadbeefcafef00d)}) {
    Random r;
    r.seed(seed);
    std::mt19937_64 g(seed);
    for (int i = 0; i < 40000; i++) {
      const double x = reals[i % 11], y = reals[(i / 11) % 11];
      const int m = ints[i % 10], n = ints[(i / 10) % 10];
      switch (i % 5) {
        case 0:
          ASSERT_TRUE(SameBits(r.random(x), LibraryRandom(g, x))) << seed << " " << i;
          break;
        case 1:
          ASSERT_TRUE(SameBits(r.random_range(x, y), x + LibraryRandom(g, y - x))) << seed << " " << i;
          break;
        case 2:
          ASSERT_EQ(r.irandom(m), LibraryIrandom(g, m)) << seed << " " << i;
          break;
        case 3: {
          const int lo = m < n ? m : n, hi = m < n ? n : m;
          ASSERT_EQ(r.irandom_range(m, n), std::uniform_int_distribution<int>(lo, hi)(g)) << seed << " " << i;
          break;
        }
        default:
          ASSERT_EQ(r.choose({10, 20, 30}), 10 * (1 + std::uniform_int_distribution<int>(0, 2)(g))) << seed << i;
      }
    }
    EXPECT_EQ(r.irandom_range(INT_MIN, INT_MAX), std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(g));
  }
}

// -INT_MIN is no int: the least int draws from [INT_MIN, 0] instead of failing.
TEST(Random, IrandomOfTheLeastIntStaysInItsRange) {
  Random r;
  r.seed(9);
  bool below = false;
  for (int i = 0; i < 200; i++) {
    const int v = r.irandom(INT_MIN);
    ASSERT_LE(v, 0);
    below = below || v < -(1 << 30);
  }
  EXPECT_TRUE(below);
}

}  // namespace
