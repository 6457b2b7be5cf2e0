#include "gameplay/items/item_catalogue.h"

// Scaffold: the item catalogue comes with the issue "Item catalogue and unlocks, properties and buffs,
// faces, held items".
void ContentSetup() {}
void ItemLocksCheck() {}
void ItemSetUnlocked(const std::string&) {}
