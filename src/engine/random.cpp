#include "engine/random.h"

#include <chrono>

void Random::seedFromClock() {
  gen_.seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

