#pragma once
#include <string>

class Character;
class Object;

// Drops the held item as a loose item and shows hands down.
void DropItem(Character& c);
// Throws a held throwable along `angle`.
void PlayerStickDrop(Character& c, double angle = 0);
// Equips the catalogue item with that ID; the new held instance, or nullptr when nothing was made.
Object* EquipById(Character& c, const std::string& itemId);
