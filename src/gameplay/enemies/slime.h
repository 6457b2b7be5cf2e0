#pragma once
#include "gameplay/enemies/enemies.h"

// A static trap stuck to the shaft. Asleep ("idle") it is harmless; the player coming within 350 wakes it
// ("combat"), and awake ("attack" or "combat") it swells its back layer and hurts on touch. Once it has
// been awake 30 units of state time, or has hurt the player, the player treats it as a fight and draws
// the gun. It calms down once the player has left its zone and 60 units have passed. A shot startles it
// ("hit") into attacking; a touch while harmless arms it, and the player passes through.
class Slime : public Enemy {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;
  void Destroy() override {}  // releases nothing: no gem, no blast, and the parent's handler does not run
  bool HitByProjectile(Object& striker, double k, double damage) override;
  void DangerTouch(Player& player) override;
  bool PlayerContact(Player& player) override;  // it arms

  double backScale = 0;  // scale factor of its back and attack layers
};
