#pragma once
#include "gameplay/world/object.h"

// A shot: gun shots, thrown rocks, enemy bullets, gas shots, rockets and beam segments.
// Scaffold: comes with the issue "Item catalogue and unlocks, properties and buffs, faces, held items"; it
// carries what the damage chain reads.
class Projectile : public Object {
 public:
  void Create() override {
    Object::Create();
    isProjectile = true;
    kbPower = 10;
    canBeKnocked = false;
    props[PROP_DAMAGE] = 1;
  }
  bool isExplosive = false;  // rockets: a rock it strikes takes the damage twice
  bool isPiercing = false;   // a strike does not retire it
  bool destroyOnHit = true;  // a retired shot is removed 2 frames later
  double spdMax = 0;         // top speed; 0 = no acceleration
};
