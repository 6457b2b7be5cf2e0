#pragma once
#include "gameplay/world/object.h"

class Player;

// A touch area that something carries: the player's head, a melee tool's tip. It has the world-object
// fields the collision pass reads (`active`, `ignores`, `ignoreFor`, `owner`, `isStatic`) but none of the
// world object's behaviour, and it is registered as a kind of its own, not a world object: the passes
// over world objects never meet it. Its owner places it every frame; it is never drawn.
class Hitbox : public Object {
 public:
  void Create() override;
  void Destroy() override {}
  // Counts down `ignoreFor` and sizes the mask by `scale`.
  void EndStep() override;
  void Draw() override {}
  // A player's head pushed out of something takes its player along.
  void PushedOutFromPoint() override;
};

// Places the head point (hx, hy) 45 out from the player along its body's up direction, and the head
// hitbox there, turned with the body; run by the player's begin step after its controls.
void PlayerHitboxUpdate(Player& player);
