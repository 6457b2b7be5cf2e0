#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

// The draws below are worked out here rather than through std::uniform_real_distribution and
// std::uniform_int_distribution so that they inline into their callers (particles draw several apiece).
// They are the arithmetic libstdc++ uses for a 64-bit engine, so every draw gives the same number from
// the same engine output and takes as many outputs; the tests hold them to the library's distributions.
namespace random_draw {

// A real in [0, 1) from one 64-bit output, as generate_canonical<double, 53> makes it: the output
// rounded to a double over 2^64 (scaling by 2^-64 is the same exact division), and one that rounds up
// to 1 taken as the largest double below 1. The output is rounded as its two exact halves added, one
// rounding as the plain conversion makes, but without its branch on the top bit (taken half the time).
inline constexpr double kBelowOne = 0x1.fffffffffffffp-1;
inline double Canonical(uint64_t u) {
  const double r = (double(uint32_t(u >> 32)) * 0x1p32 + double(uint32_t(u))) * 0x1p-64;
  return r < kBelowOne ? r : kBelowOne;
}
// Canonical of each output of a block (the twister's 312), several at a time.
inline constexpr size_t kBlock = 312;
void CanonicalBlock(const uint64_t* u, double* r);

}  // namespace random_draw

// The 64-bit Mersenne twister, giving std::mt19937_64's numbers from the same seed, with each block of
// 312 outputs tempered, and made reals as well, when the block is made (the library tempers each output as
// it is asked for), so a draw is a load.
class Twister {
 public:
  using result_type = uint64_t;
  static constexpr uint64_t min() { return 0; }
  static constexpr uint64_t max() { return UINT64_MAX; }

  explicit Twister(uint64_t s) { seed(s); }
  void seed(uint64_t s);
  uint64_t operator()() {
    if (next_ == kSize) Refill();
    return out_[next_++];
  }
  // The next output as a real in [0, 1): random_draw::Canonical of it, worked out with its block.
  double canonical() {
    if (next_ == kSize) Refill();
    return canonical_[next_++];
  }

  static constexpr size_t kSize = random_draw::kBlock;
  static constexpr size_t kShift = 156;  // the twist mixes each word with the one this far on
  static constexpr uint64_t kTwist = 0xb5026f5aa96619e9, kUpper = ~uint64_t(0) << 31, kLower = ~kUpper;

 private:
  void Refill();

  uint64_t state_[kSize];
  uint64_t out_[kSize];
  double canonical_[kSize];
  size_t next_ = kSize;
};

namespace random_draw {

#ifdef __SIZEOF_INT128__
// An integer in [0, range) for range in [1, 2^32] (Lemire's method, as uniform_int_distribution takes it
// for a 64-bit engine): the high half of output times range, a low half under the threshold drawn again.
template <class Gen>
uint64_t Below(Gen& gen, uint64_t range) {
  unsigned __int128 product = static_cast<unsigned __int128>(gen()) * range;
  uint64_t low = uint64_t(product);
  if (low < range) {
    const uint64_t threshold = -range % range;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(gen()) * range;
      low = uint64_t(product);
    }
  }
  return uint64_t(product >> 64);
}
#endif

// An integer in [a, b], a <= b, b - a below 2^32 (the span of an int).
template <class Gen>
int64_t Between(Gen& gen, int64_t a, int64_t b) {
#ifdef __SIZEOF_INT128__
  return a + int64_t(Below(gen, uint64_t(b - a) + 1));
#else
  return std::uniform_int_distribution<int64_t>(a, b)(gen);
#endif
}

}  // namespace random_draw

// The game's one random generator. Seeded from the clock at start, or from --seed.
class Random {
 public:
  void seed(uint64_t s) { gen_.seed(s); }
  void seedFromClock();

  // real in [0, n); 0 without a draw when n is 0 or NaN
  double random(double n) {
    if (!(n > 0) && !(n < 0)) return 0.0;
    return gen_.canonical() * n;
  }
  double random_range(double a, double b) { return a + random(b - a); }  // real in [a, b)
  // integer in [0, n], either sign (drawn as -irandom(-n) for a negative n; INT_MIN included)
  int irandom(int n) {
    return n < 0 ? int(-random_draw::Between(gen_, 0, -int64_t(n))) : int(random_draw::Between(gen_, 0, n));
  }
  // integer in [a, b], either order
  int irandom_range(int a, int b) {
    if (a > b) std::swap(a, b);
    return int(random_draw::Between(gen_, a, b));
  }

  template <class T>
  T choose(std::initializer_list<T> items) {
    auto it = items.begin();
    return it[irandom(int(items.size()) - 1)];
  }

 private:
  Twister gen_{12345};
};
