/*
 * Holds the rules for changing an object's numeric slots and its buffs. PropSet, PropChange and
 * PropChangeInRange all write through Store, and only a write it accepts goes on to PropChanged,
 * which can write a second slot. The buff queries share the search in PlayerGetBuff, so with
 * duplicates they answer from the one gained first.
 */
#include "gameplay/items/properties.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/files.h"

namespace {

bool SlotOk(int slot) {
  if (slot >= 0 && slot < kPropSlots) return true;
  Log("Prop: no slot " + std::to_string(slot));
  return false;
}

// The one place a slot is written: a value that is not a finite number is refused, so no NaN reaches health.
bool Store(Properties* obj, int slot, double value) {
  if (!obj || !SlotOk(slot)) return false;
  if (!std::isfinite(value)) {
    Log("Prop: refused a non-finite value for slot " + std::to_string(slot));
    return false;
  }
  obj->props[size_t(slot)] = value;
  return true;
}

}  // namespace

double Prop(const Properties* obj, int slot) {
  if (!obj || !SlotOk(slot)) return 0;
  return obj->props[size_t(slot)];
}

void PropSet(Properties* obj, int slot, double value, bool notify) {
  if (Store(obj, slot, value) && notify) PropChanged(obj, slot);
}

// Reads the slot back, so a refused write returns the unchanged old value.
double PropChange(Properties* obj, int slot, double delta, bool notify) {
  PropSet(obj, slot, Prop(obj, slot) + delta, notify);
  return Prop(obj, slot);
}

double PropChangeInRange(Properties* obj, int slot, double delta, double low, double high) {
  if (!obj) return 0;
  PropSet(obj, slot, clampd(Prop(obj, slot) + delta, low, high), true);
  return Prop(obj, slot);
}

void PropChanged(Properties* obj, int slot) {
  // The nested notification carries PROP_HP, which does nothing here, so the recursion ends after
  // one level.
  if (slot == PROP_MAX_HP) PropSet(obj, PROP_HP, Prop(obj, PROP_MAX_HP), true);
}

void PlayerAddBuff(Properties* char_, std::shared_ptr<Buff> buff) {
  if (!char_ || !buff) return;
  if (int(char_->buffs.size()) >= char_->maxBuffs) return;
  if (buff->unique && PlayerHasBuff(char_, buff->ID)) return;
  char_->buffs.push_back(buff);
  if (buff->ID == BUFF_MAX_HP) PropChange(char_, PROP_MAX_HP, 1, false);
}

Buff* PlayerGetBuff(const Properties* char_, int id) {
  if (!char_) return nullptr;
  for (const auto& b : char_->buffs)
    if (b->ID == id) return b.get();
  return nullptr;
}

bool PlayerHasBuff(const Properties* char_, int id) { return PlayerGetBuff(char_, id) != nullptr; }

double PlayerBuffValue(const Properties* char_, int id) {
  const Buff* b = PlayerGetBuff(char_, id);
  return b ? b->value : 0;
}

bool PlayerRollBuff(const Properties* char_, int id) {
  const Buff* b = PlayerGetBuff(char_, id);
  if (!b) return false;
  // A value of 15 wins on 0 to 15, 16 of the 101 draws; a value of 0 still wins on a 0.
  return world().random.irandom(100) <= b->value;
}

bool PlayerRemoveBuff(Properties* char_, int id) {
  if (!char_) return false;
  auto& list = char_->buffs;
  const auto it = std::find_if(list.rbegin(), list.rend(), [id](const auto& b) { return b->ID == id; });
  if (it == list.rend()) return false;
  // A reverse iterator's base() lies one element after it, so stepping on once first gives the
  // forward position of the same buff.
  list.erase(std::next(it).base());
  return true;
}
