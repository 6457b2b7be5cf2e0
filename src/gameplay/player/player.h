#pragma once
#include "gameplay/player/character.h"

// Scaffold: the player comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot".
class Player : public Character {};

void SpawnPlayer(double x, double y);
