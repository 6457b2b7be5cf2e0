#pragma once
#include "gameplay/items/properties.h"
#include "gameplay/world/object.h"

// A shot in flight: the player's gun shots and thrown rocks, the enemies' bullets, rockets and beams.
// Scaffold: the projectile comes with the issue "Item catalogue and unlocks, properties and buffs, faces,
// held items"; this carries what the collision pass and retiring a shot need.
class Projectile : public Object {
 public:
  void Create() override {
    Object::Create();
    PropSet(this, PROP_DAMAGE, 1);
    isProjectile = true;
    keepInBounds = false;
    canBeKnocked = false;
    editable = false;
    kbPower = 10;
    depth = -9999;
    range = 1024;
  }

  bool isExplosive = false;
  bool isPiercing = false;    // a hit does not retire it
  bool destroyOnHit = true;   // a retired shot is removed 2 frames later
  double spdMax = 0;
};
