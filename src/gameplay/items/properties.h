#pragma once
#include <array>
#include <memory>
#include <vector>

// The numeric property slots of a world object. Slots 4 to 9 are reserved.
enum PropSlot {
  PROP_HP = 0,
  PROP_MAX_HP = 1,  // 0: damage never changes health, so the object cannot die by it
  PROP_DAMAGE = 2,  // damage dealt when it strikes
  PROP_ARMOR = 3,   // each point absorbs one hit
};
inline constexpr int kPropSlots = 10;

enum BuffKind {
  BUFF_FIRST_SHOT = 0,       // a new gun's first shot deals 1.5 times its damage
  BUFF_CRIT = 1,             // critical chance 15 instead of 5
  BUFF_DISCOUNT = 2,         // shop prices halved, rounded down
  BUFF_SHOP_SLOT = 3,        // one more item in a merchant's stock
  BUFF_SHOT_SPEED = 4,       // value added to the speed of the player's shots
  BUFF_EXTRA_GEM = 5,        // a roll of it may drop a second gem
  BUFF_EXTRA_MINED_GEM = 6,  // the same for gem sources
  BUFF_COVER = 7,            // a rock first used as cover gains 25 health
  BUFF_SHIELD = 8,           // a shield rises on entering combat
  BUFF_MAX_HP = 9,           // maximum health +1 when gained, health not refilled
  BUFF_ROCK_THROW = 10,      // thrown rocks deal 10 more and fly 2 faster
  BUFF_RANGE = 11,           // the player's shots fly value percent farther
};

// One bonus. Held by reference: a gained buff is its source's own record.
struct Buff {
  Buff(int ID_, double value_, double time_ = 0, bool unique_ = true)
      : ID(ID_), value(value_), time(time_), unique(unique_) {}
  int ID;
  double value;  // an amount or a percent, by kind
  double time;   // carried; nothing behaves by it
  bool unique;   // at most one buff of this kind per character
};

// The property slots and buffs every world object carries; all 0 and none at creation.
struct Properties {
  std::array<double, kPropSlots> props{};
  std::vector<std::shared_ptr<Buff>> buffs;  // in the order gained
  int maxBuffs = 3;
};

// Each takes the owner, or nullptr for no instance. A slot outside 0..9 is logged and left alone.
double Prop(const Properties* obj, int slot);
void PropSet(Properties* obj, int slot, double value, bool notify = true);
double PropChange(Properties* obj, int slot, double delta, bool notify = true);  // the new value
// The old value plus delta, kept within [low, high]; always notifies. 0 for no instance.
double PropChangeInRange(Properties* obj, int slot, double delta, double low, double high);
// A new maximum health refills health.
void PropChanged(Properties* obj, int slot);

// Accepted while fewer than maxBuffs are held, and for a unique buff only when none of its kind is.
void PlayerAddBuff(Properties* char_, std::shared_ptr<Buff> buff);
Buff* PlayerGetBuff(const Properties* char_, int id);  // the first of that kind, or nullptr
bool PlayerHasBuff(const Properties* char_, int id);
double PlayerBuffValue(const Properties* char_, int id);  // 0 without the buff
// Draws 0..100 and succeeds at or below the buff's value; false without the buff.
bool PlayerRollBuff(const Properties* char_, int id);
// Removes the most recently gained buff of that kind; false when none is held.
bool PlayerRemoveBuff(Properties* char_, int id);
