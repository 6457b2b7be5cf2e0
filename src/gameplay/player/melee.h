#pragma once
#include <vector>

#include "gameplay/items/item_records.h"
#include "gameplay/player/held_items.h"

class Character;

// A melee tool: swings in an endless cycle while held, rest, wind-up, a full-circle swing and recovery.
// During the swing its tip hitbox strikes and a ribbon trails the tip. Angles are degrees, speeds
// degrees a frame at time scale 1. Its own end step replaces the held item's.
class Melee : public Weapon {
 public:
  // The cycle's states.
  static constexpr int kReady = 0, kWindUp = 1, kSwing = 2, kRecover = 3;

  void Create() override;
  void EndStep() override;

  std::vector<Swing> swings{Swing(45, -30, 1)};  // patterns, used in turn
  size_t swingIndex = 0;
  double targetAngle = 0;    // where the tool eases to outside the swing
  double angleSpdMod = 1;    // 2 for the single swing the gun hands over to
  double swingAccel = 1.5;   // swing acceleration a frame, per unit of the record's speed
  double baseSpd = 20;       // full swing speed, per unit of the record's speed
  bool freeSwing = false;    // turns freely by angleSpd instead of easing to targetAngle
  double attackTime = 0;     // frames in the swing
  double attackAngle = 0;    // degrees swept in this swing
  bool attacking = false;    // the hitbox may strike: more than 3 frames into the swing

 private:
  // The state step; false when the tool handed back to the gun and is gone.
  bool Cycle(Character& holder);
};

// Starts a ribbon behind the item's tip, drawn by its holder.
void WeaponCreateTrail(Weapon& item, int colour = 16777215, double width = 40);
// Ends every ribbon behind the item.
void WeaponClearTrail(Weapon& item);
// The tip hitbox may strike anything again but the player and the held items.
void WeaponHitboxReset(Object& hitbox);
// The tool takes over from the gun for one fast swing, straight into the swing itself.
void MeleeSwingOnce(Melee& tool);
