#pragma once
#include <limits>

// A game number as a whole number: the fraction dropped as a cast drops it, NaN as 0, and values beyond
// the type's range held at its ends (a plain cast of those is undefined behaviour). Every conversion of a
// double to an integer goes through here.
template <class Int = int>
constexpr Int to_int(double v) {
  using Limits = std::numeric_limits<Int>;
  if (v != v) return 0;
  if (v <= double(Limits::min())) return Limits::min();
  // double(max) rounds up to a power of two for the wide types; anything at or above it is out of range.
  if (v >= double(Limits::max())) return Limits::max();
  return Int(v);
}
