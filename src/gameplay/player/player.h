#pragma once
#include "gameplay/player/character.h"

// Scaffold: the player comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot".
class Player : public Character {
 public:
  double gemBump = 0;  // the HUD gem icon's pop; a gem pickup sets it, the HUD eases it back
};

void SpawnPlayer(double x, double y);
