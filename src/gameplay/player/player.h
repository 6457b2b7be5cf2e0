#pragma once
#include "gameplay/player/character.h"

// Scaffold: the player comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot". It carries only what the touch interaction needs so far.
class Player : public Character {
 public:
  void Create() override;

  double gemBump = 0;  // the HUD gem counter's pop
};

void SpawnPlayer(double x, double y);
