#include "engine/random.h"

#include <bit>
#include <chrono>

void Random::seedFromClock() {
  gen_.seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

void Twister::seed(uint64_t s) {
  state_[0] = s;
  for (size_t i = 1; i < kSize; i++) state_[i] = 6364136223846793005 * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
  next_ = kSize;
}

namespace {

uint64_t Twisted(uint64_t word, uint64_t next, uint64_t far) {
  const uint64_t y = (word & Twister::kUpper) | (next & Twister::kLower);
  return far ^ (y >> 1) ^ (Twister::kTwist & (0 - (y & 1)));
}

// The same work on any processor: where it has AVX2 the loops take four words at a time instead of two.
#if defined(__x86_64__) && defined(__GNUC__)
#define FOUR_WORDS_AT_A_TIME __attribute__((target_clones("avx2", "default")))
#else
#define FOUR_WORDS_AT_A_TIME
#endif

// The next block of the state, and its outputs tempered.
FOUR_WORDS_AT_A_TIME void TwistAndTemper(uint64_t* __restrict state, uint64_t* __restrict out) {
  constexpr size_t kSize = Twister::kSize, kShift = Twister::kShift;
  // Each word is replaced in turn, from itself, the next word and the one kShift on (already replaced
  // when that lies past the end, which wraps round), as the library does.
  for (size_t k = 0; k < kSize - kShift; k++) state[k] = Twisted(state[k], state[k + 1], state[k + kShift]);
  // (A count of words a loop that four divides lets the compiler take them four at a time.)
  for (size_t k = kSize - kShift; k < kSize - 4; k++)
    state[k] = Twisted(state[k], state[k + 1], state[k + kShift - kSize]);
  for (size_t k = kSize - 4; k < kSize - 1; k++) state[k] = Twisted(state[k], state[k + 1], state[k + kShift - kSize]);
  state[kSize - 1] = Twisted(state[kSize - 1], state[0], state[kShift - 1]);
  for (size_t k = 0; k < kSize; k++) {
    uint64_t z = state[k];
    z ^= (z >> 29) & 0x5555555555555555;
    z ^= (z << 17) & 0x71d67fffeda60000;
    z ^= (z << 37) & 0xfff7eee000000000;
    z ^= z >> 43;
    out[k] = z;
  }
}

}  // namespace

// Each half of an output becomes a double exactly, as the low bits of 2^52 + half (the plain conversion
// of an unsigned number takes a branch, or is not there, in the wider instruction sets); then the same
// arithmetic as Canonical.
FOUR_WORDS_AT_A_TIME void random_draw::CanonicalBlock(const uint64_t* __restrict u, double* __restrict r) {
  constexpr uint64_t kTwoTo52 = 0x4330000000000000;  // the bits of 2^52
  for (size_t k = 0; k < kBlock; k++) {
    const double hi = std::bit_cast<double>((u[k] >> 32) | kTwoTo52) - 0x1p52;
    const double lo = std::bit_cast<double>((u[k] & 0xffffffff) | kTwoTo52) - 0x1p52;
    const double v = (hi * 0x1p32 + lo) * 0x1p-64;
    r[k] = v < kBelowOne ? v : kBelowOne;
  }
}

void Twister::Refill() {
  TwistAndTemper(state_, out_);
  random_draw::CanonicalBlock(out_, canonical_);
  next_ = 0;
}
