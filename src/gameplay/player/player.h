#pragma once
#include <memory>
#include <string>

#include "gameplay/world/object.h"

struct ItemData;

// The player character.
// Scaffold: the character comes with the issue "Player character, motion and controls, pickups and props;
// the autopilot". It carries only what the touch interaction needs so far.
class Player : public Object {
 public:
  void Create() override;

  double gemBump = 0;             // the HUD gem counter's pop
  std::shared_ptr<ItemData> item;  // the held record
  std::string itemId = "none";
};

void SpawnPlayer(double x, double y);
