#pragma once
#include "gameplay/player/held_items.h"

// A melee tool: swings in an endless cycle while held; its tip hitbox strikes during the swing.
class Melee : public Weapon {
 public:
  void Create() override;
  void EndStep() override;

  bool attacking = false;  // the hitbox may strike: well into the swing
};
