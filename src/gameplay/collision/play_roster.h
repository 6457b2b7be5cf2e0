#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "gameplay/collision/stretch_buckets.h"

class Object;
class SpriteBank;

// How far o's shape reaches up and down the shaft where it stands: y -+ (its MaskReach + 1), the unit for the
// rounding of a placed outline. False when it has no shape or no place.
bool ShaftReach(const SpriteBank& bank, const Object& o, double& top, double& bottom);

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
  // The parked solids with how far each reaches up and down the shaft (y ± (reach + 1), the reach as
  // MaskReach gives it), kept from pass to pass so that a pass reads only those near where a priority-100
  // mover asks instead of working out the reach of every one. What a reach was worked out from (y, the
  // scales, the shape) is compared with the object, bit for bit, at every use, and one that differs is worked
  // out again: whatever moved a parked object, or changed it, the answer is the one it gives now.
  class ParkedReach {
   public:
    struct Reached {
      std::vector<Object*> objects;
      std::vector<Box> boxes;  // each one's ReachBox
    };
    // The solids among `parked` (the roster's, in creation order; `version` new whenever it changes) whose
    // reach meets one of `stretches`, each with its ReachBox, in creation order; those with an empty box are
    // left out. Good until the next call (no pointer in it is kept past the pass).
    const Reached& Reaching(const std::vector<Entry>& parked, uint64_t version, const Stretches& stretches);

   private:
    // What each key's reach was worked out from (the object's y, scales, sprite and mask, which lie side by
    // side in it), as bytes, with its object: all that is read of every one at every use, kept together apart
    // from the rest.
    struct Check {
      Object* obj;
      alignas(16) unsigned char shape[32];
    };
    struct Key {
      Handle handle;
      uint64_t serial;
      double top, bottom;  // +inf and -inf when it has no shape or no place: it meets nothing
      Box box;
      uint64_t x, angle;  // box is ReachBox at these (as bits) and the check's, when boxKnown
      bool boxKnown;
      uint32_t slot;  // its place in its group's byTop_, when it is in one
    };
    enum class Group : uint8_t { None, Short, Long };
    Group GroupOf(uint32_t i) const;
    void Fill(uint32_t i, Object& o);
    void Sort();
    void Move(uint32_t key);

    std::vector<Check> checks_;  // creation order, as the roster's parked ones
    std::vector<Key> keys_;      // the same order
    struct ByTop {
      double top;
      uint32_t key;
    };
    // The keys of a short reach and those of a long one (walls), each ascending by top, and what bottom - top
    // can be at most in each: apart, so that the few long ones do not widen the search for the many short.
    std::vector<ByTop> byTop_[2];
    double maxSpan_[2] = {0, 0};
    uint64_t version_ = ~uint64_t(0), ended_ = ~uint64_t(0);
    unsigned bank_ = 0;
    // The keys that met the last call's stretches, ascending: the same while the keys and the stretches are.
    std::vector<uint32_t> reached_;
    Stretches reachedFor_;
    bool reachedKnown_ = false;
    Reached out_;  // the last answer
    bool answered_ = false;
    std::vector<uint64_t> marks_;     // scratch: a bit a key
    std::vector<uint32_t> changed_;   // scratch
  };

  bool primed = false;      // a pass has sorted every object once
  double left = 0, right = 0;  // the playfield's edges that pass gave every object
  uint64_t lastSerial = 0;  // objects made after it are new to the pass
  int passes = 0;
  std::vector<Entry> inPlay;     // visited by the last pass and not parked, in creation order
  std::vector<Entry> returning;  // parked ones back in play since the last pass, in any order
  std::vector<Entry> parked;     // in creation order; an entry counts while its object lives and is parked
  uint64_t parkedVersion = 0;    // new whenever `parked` changes
  ParkedReach parkedReach;
  // The hitboxes (no world objects, so in none of the lists above) the first stage tries for melee strikes,
  // in creation order, as the last pass found them; any made since have a serial above hitboxesUpTo. One
  // that has ended never comes back, so these, less the ended, and the newer ones are every live hitbox.
  bool hitboxesKnown = false;
  uint64_t hitboxesUpTo = 0;
  std::vector<Handle> hitboxes;
};

// o may be in play again: the next pass visits it.
void ObjectBackInPlay(Object& o);
