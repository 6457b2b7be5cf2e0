#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

// The game's one random generator. Seeded from the clock at start, or from --seed.
class Random {
 public:
  void seed(uint64_t s) { gen_.seed(s); }
  void seedFromClock();

  double random(double n);                  // real in [0, n)
  double random_range(double a, double b);  // real in [a, b)
  int irandom(int n);                       // integer in [0, n], either sign
  int irandom_range(int a, int b);          // integer in [a, b], either order

  template <class T>
  T choose(std::initializer_list<T> items) {
    auto it = items.begin();
    return it[irandom(int(items.size()) - 1)];
  }

 private:
  std::mt19937_64 gen_{12345};
};
