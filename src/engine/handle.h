#pragma once
#include <cstdint>
#include <functional>

// A reference to an instance that never dangles: the slot's generation changes when the
// instance is freed, so an old handle simply stops resolving.
struct Handle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;

  bool operator==(const Handle& o) const { return index == o.index && generation == o.generation; }
  bool operator!=(const Handle& o) const { return !(*this == o); }
  bool empty() const { return index == UINT32_MAX; }
};

// The empty handle ("no instance").
inline constexpr Handle noone{};
