#pragma once
#include <string>

enum LockType { LOCK_TOTAL = 0, LOCK_BEST = 1, LOCK_BOUGHT = 2 };

// An unlock condition: a statistic reaching a value, or a purchase.
struct Lock {
  Lock(std::string key_ = "", double value_ = 0, int type_ = LOCK_TOTAL)
      : key(std::move(key_)), value(value_), type(type_) {}
  std::string key;    // statistic name; "currency" or "ads" for a bought lock
  double value = 0;   // threshold, or price in cards or adverts
  int type = LOCK_TOTAL;
  double prog = 0;    // the statistic at the last check
  double proc = 0;    // progress in percent, floor(prog / value * 100)
};

// A price: an amount in "gems", "currency" (cards) or "ads" (rewarded adverts).
struct Price {
  Price(double amt_ = 0, std::string key_ = "gems") : amt(amt_), key(std::move(key_)) {}
  double amt = 0;
  std::string key = "gems";
};

// Whether the lock still holds; refreshes its progress.
bool LockIsActive(Lock* lock);
