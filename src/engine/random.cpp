#include "engine/random.h"

#include <chrono>
#include <cmath>

void Random::seedFromClock() {
  gen_.seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

double Random::random(double n) {
  if (!(n > 0) && !(n < 0)) return 0.0;
  std::uniform_real_distribution<double> d(0.0, 1.0);
  return d(gen_) * n;
}

double Random::random_range(double a, double b) { return a + random(b - a); }

int Random::irandom(int n) {
  if (n < 0) return -irandom(-n);
  std::uniform_int_distribution<int> d(0, n);
  return d(gen_);
}

int Random::irandom_range(int a, int b) {
  if (a > b) std::swap(a, b);
  std::uniform_int_distribution<int> d(a, b);
  return d(gen_);
}
