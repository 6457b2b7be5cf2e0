#pragma once
#include "gameplay/player/character.h"

// Scaffold: the player comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot". It carries only what the touch interaction and the collision pass need so far: its head
// hitbox, placed every begin step, and the push record.
class Player : public Character {
 public:
  void Create() override;
  void BeginStep() override;
  void Destroy() override;

  double gemBump = 0;  // the HUD gem counter's pop

  double hx = 0, hy = 0;  // the head point, where the head hitbox sits
  double hDist = 20;      // from the position to the head point; 45 from the first begin step
  double spdMaxVert = 14;  // top vertical speed, world units a frame
  // The solid being pushed, frames the push still slows the player, and that solid's weight.
  Handle pushes = noone;
  double pushExpire = 0, pushesWeight = 0;
};

void SpawnPlayer(double x, double y);
