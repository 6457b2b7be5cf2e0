#pragma once
#include <string_view>

class World;

// The game as skyshaft-sim starts it (kinds installed, the room started, a data folder of its own, the
// log dropped), made at the first call and kept for the whole fuzz run.
World& FuzzWorld();

// Empties the world's data folder: readers move files they cannot use aside there, and those would
// pile up over a run and carry one input's leftovers into the next.
void ClearDataFolder();

// The fuzzer's bytes as text.
inline std::string_view FuzzText(const unsigned char* data, unsigned long size) {
  return {reinterpret_cast<const char*>(data), size};
}
