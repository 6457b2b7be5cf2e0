#pragma once
#include <memory>

#include "gameplay/player/character.h"

struct ItemData;

// Scaffold: the player comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot". It carries only what the touch interaction needs so far.
class Player : public Character {
 public:
  void Create() override;

  double gemBump = 0;              // the HUD gem counter's pop
  std::shared_ptr<ItemData> item;  // the held record
};

void SpawnPlayer(double x, double y);
