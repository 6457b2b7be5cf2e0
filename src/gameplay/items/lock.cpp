#include "gameplay/items/lock.h"

#include <cmath>

#include "foundation/stats.h"

bool LockIsActive(Lock* lock) {
  if (!lock) return false;
  switch (lock->type) {
    case LOCK_BOUGHT: return true;
    case LOCK_BEST:
    case LOCK_TOTAL: {
      lock->prog = lock->type == LOCK_BEST ? BestStat(lock->key) : TotalStat(lock->key);
      // A zero threshold is met at once; it shows as complete rather than dividing by zero.
      lock->proc = lock->value > 0 ? std::floor(lock->prog / lock->value * 100) : 100;
      return lock->prog < lock->value;
    }
    default: return false;
  }
}
