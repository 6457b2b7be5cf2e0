#pragma once
#include <string>

class Object;

// Equips the catalogue item with that ID; the new held instance, or nullptr when nothing was made.
// Scaffold: replaced by the issue on held items and equipping.
Object* EquipById(Object& char_, const std::string& itemId);
