#include "engine/random.h"

#include <chrono>

void Random::seedFromClock() {
  gen_.seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t Twister::Twisted(uint64_t word, uint64_t next, uint64_t far) {
  const uint64_t y = (word & kUpper) | (next & kLower);
  return far ^ (y >> 1) ^ (kTwist & (0 - (y & 1)));
}

void Twister::seed(uint64_t s) {
  state_[0] = s;
  for (size_t i = 1; i < kSize; i++) state_[i] = 6364136223846793005 * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
  next_ = kSize;
}

void Twister::Refill() {
  // Each word is replaced in turn, from itself, the next word and the one kShift on (already replaced
  // when that lies past the end, which wraps round), as the library does.
  for (size_t k = 0; k < kSize - kShift; k++) state_[k] = Twisted(state_[k], state_[k + 1], state_[k + kShift]);
  // (An even count of words a loop lets the compiler take them two at a time.)
  for (size_t k = kSize - kShift; k < kSize - 2; k++)
    state_[k] = Twisted(state_[k], state_[k + 1], state_[k + kShift - kSize]);
  state_[kSize - 2] = Twisted(state_[kSize - 2], state_[kSize - 1], state_[kShift - 2]);
  state_[kSize - 1] = Twisted(state_[kSize - 1], state_[0], state_[kShift - 1]);
  for (size_t k = 0; k < kSize; k++) {
    uint64_t z = state_[k];
    z ^= (z >> 29) & 0x5555555555555555;
    z ^= (z << 17) & 0x71d67fffeda60000;
    z ^= (z << 37) & 0xfff7eee000000000;
    z ^= z >> 43;
    out_[k] = z;
  }
  next_ = 0;
}
