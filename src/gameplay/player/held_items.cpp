#include "gameplay/player/held_items.h"

// Scaffold: replaced by the issue "Held items and equipping".
void DropItem(Character&) {}
// Scaffold: replaced by the issue "Held items and equipping".
void PlayerStickDrop(Character&, double) {}
// Scaffold: replaced by the issue "Held items and equipping".
Object* EquipById(Character&, const std::string&) { return nullptr; }
