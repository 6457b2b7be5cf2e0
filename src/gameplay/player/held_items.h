#pragma once
#include <string>

#include "engine/renderer.h"
#include "gameplay/world/object.h"

class Character;

// The held-item object: the one live instance of what a character holds, pinned to its holder.
// Scaffold: comes with the issue "Held items and equipping"; it carries what the damage chain reads.
class Weapon : public Object {
 public:
  void Create() override {
    Object::Create();
    isSolid = false;
  }
  double dmg = 0;             // damage of a gun's or a tool's strike, from its record
  double tipx = 0, tipy = 0;  // the muzzle or the tool's tip
  double rateBoost = 0;       // shots left at the faster rate
  double dirChange = 0;       // frames since it last changed side
};

// The worn hat flies off and the hat slot empties; armor is left as it is.
void DropHat(Character& c);
// Drops the held item as a loose item and shows hands down.
void DropItem(Character& c);
// Throws a held throwable along `angle`.
void PlayerStickDrop(Character& c, double angle = 0);
// Equips the catalogue item with that ID; the new held instance, or nullptr when nothing was made.
Object* EquipById(Character& c, const std::string& itemId);
// Pins the held item to its holder; run by the holder's end step.
void WeaponUpdate(Character& c, Object& item);
// Draws the held item, tinted by blend; run by the holder's drawing.
void DrawWeapon(Object& item, int blend = c_white);
