#include "gameplay/player/held_items.h"

// Scaffold: replaced by the issue on held items and equipping.
Object* EquipById(Object&, const std::string&) { return nullptr; }
