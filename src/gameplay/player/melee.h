#pragma once
#include "gameplay/player/held_items.h"

// A melee tool: swings in an endless cycle while held; its tip hitbox strikes during the swing.
// Scaffold: comes with the weapons issue (guns, melee tools, projectiles); it carries what a strike reads.
class Melee : public Weapon {
 public:
  void Create() override {
    Weapon::Create();
    kbPower = 30;
    customTargetPoint = true;
  }
  bool attacking = false;  // the hitbox may strike: well into the swing
};
