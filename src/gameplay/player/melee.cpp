#include "gameplay/player/melee.h"

#include "engine/world.h"
#include "gameplay/player/character.h"

void Melee::Create() {
  Weapon::Create();
  lenOffSpd = 0.6;  // its hang distance eases slower than a hand item's
  kbPower = 30;
  customTargetPoint = true;  // others aim at its tip
}

void Melee::EndStep() {
  const Character* holder = world().get<Character>(owner);
  if (!holder) return;
  // Scaffold: the swing cycle, its hitbox and trail come with the weapons issue (guns, melee tools,
  // projectiles); until then a tool is held like a hand item.
  HandStep(*holder);
}
