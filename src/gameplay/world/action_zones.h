#pragma once
#include <string>

class Object;

// Sets obj's zone: the state it enters when the player binds to it or comes within actRadius, and the
// state, held item and reach the player takes on entering it.
// Scaffold: the rest of the action zones comes with the issue on action zones.
void ActSetup(Object& obj, const std::string& actState = "combat", double actRadius = 0,
              const std::string& charActState = "idle", const std::string& charActItem = "none",
              double charActRadius = 1280);
