#pragma once
#include "gameplay/world/object.h"

class Player;

// A contact shape that follows its owner: the player's head, a melee tool's tip.
// Scaffold: comes with the issue "Collision pass and solid contact resolution".
class Hitbox : public Object {
 public:
  void Draw() override {}
};

// Places the player's head point (hx, hy) and its head hitbox for this frame.
void PlayerHitboxUpdate(Player& player);
