#include "gameplay/world/action_zones.h"

#include "gameplay/player/character.h"
#include "gameplay/world/object.h"

void ActSetup(Object& obj, const std::string& actState, double actRadius, const std::string& charActState,
              const std::string& charActItem, double charActRadius) {
  obj.actState = actState;
  obj.actRadius = actRadius;
  obj.charActState = charActState;
  obj.charActItem = charActItem;
  obj.charActRadius = charActRadius;
}

// Scaffold: replaced by the issue on action zones.
void CharEntersActZone(Character&, Object&, double) {}

// Scaffold: the state only, without the queued item, until the issue on action zones.
void CharSwitchToCombat(Character& char_, Object&) { char_.StateSet("combat"); }

// Scaffold: replaced by the issue on action zones.
void CharUpdateActZone(Character&) {}
