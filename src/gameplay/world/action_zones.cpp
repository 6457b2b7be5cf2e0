#include "gameplay/world/action_zones.h"

#include "gameplay/world/object.h"

void ActSetup(Object& obj, const std::string& actState, double actRadius, const std::string& charActState,
              const std::string& charActItem, double charActRadius) {
  obj.actState = actState;
  obj.actRadius = actRadius;
  obj.charActState = charActState;
  obj.charActItem = charActItem;
  obj.charActRadius = charActRadius;
}
