#include "gameplay/player/held_items.h"

#include "gameplay/player/character.h"

// Scaffold: replaced by the issue "Held items and equipping".
void DropItem(Character&) {}
// Scaffold: replaced by the issue "Held items and equipping".
void PlayerStickDrop(Character&, double) {}
// Scaffold: replaced by the issue "Held items and equipping".
Object* EquipById(Character&, const std::string&) { return nullptr; }
// Scaffold: replaced by the issue "Held items and equipping" (the hat's flight as a loose item).
void DropHat(Character& c) { c.hat.reset(), c.hatSprite = -1; }
// Scaffold: replaced by the issue "Held items and equipping".
void WeaponUpdate(Character&, Object&) {}
// Scaffold: replaced by the issue "Held items and equipping".
void DrawWeapon(Object&, int) {}
