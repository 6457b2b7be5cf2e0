#include "gameplay/player/player.h"

// Scaffold: the player comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot".
void Player::Create() {
  Object::Create();
  ID = "player";
  isPlayer = true;
}

void SpawnPlayer(double, double) {}
