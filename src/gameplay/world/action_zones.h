#pragma once
#include <string>

class Character;
class Object;

// Sets obj's zone: the state it enters when the player binds to it or comes within actRadius, and the
// state, held item and reach the player takes on entering it.
// Scaffold: the rest of the action zones comes with the issue on action zones.
void ActSetup(Object& obj, const std::string& actState = "combat", double actRadius = 0,
              const std::string& charActState = "idle", const std::string& charActItem = "none",
              double charActRadius = 1280);

// Binds the character to obj's zone (dist is not used).
void CharEntersActZone(Character& char_, Object& obj, double dist);
// Puts the character in combat for an enemy.
void CharSwitchToCombat(Character& char_, Object& enemy);
// The per-frame check that ends bindings; the last step of the collision pass.
void CharUpdateActZone(Character& char_);
