#pragma once
#include <cstdint>
#include <vector>

#include "engine/handle.h"

class Object;

// Which world objects the collision pass's first stage visits. An object out of play (outside the view and
// the game box, no cover fading on it, no priority 100, not the player, a shot or the worm) gets nothing from
// that visit but the playfield's edges it already holds and, when solid, a place among the solids outside
// the game box; the pass parks it and leaves it unvisited until it may be in play again: its own bounds check
// finds it in the view or the game box, a cover fade or a new setup starts on it (ObjectBackInPlay), or the
// playfield's edges change (which visits everything once more).
struct PlayRoster {
  struct Entry {
    uint64_t serial;
    Handle handle;
  };
  bool primed = false;      // a pass has sorted every object once
  double left = 0, right = 0;  // the playfield's edges that pass gave every object
  uint64_t lastSerial = 0;  // objects made after it are new to the pass
  int passes = 0;
  std::vector<Entry> inPlay;     // visited by the last pass and not parked, in creation order
  std::vector<Entry> returning;  // parked ones back in play since the last pass, in any order
  std::vector<Entry> parked;     // in creation order; an entry counts while its object lives and is parked
};

// o may be in play again: the next pass visits it.
void ObjectBackInPlay(Object& o);
