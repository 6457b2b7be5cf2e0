#pragma once
#include <memory>
#include <string>

#include "gameplay/world/object.h"

struct ItemData;

// The parent of the player and the character cards.
// Scaffold: the character comes with the issue "Player character, motion and controls, pickups and props; the
// autopilot".
class Character : public Object {
 public:
  double xStickRatio = 0, yStickRatio = 0;  // thumbstick deflection per axis, y positive downward
  double stickValue = 0;                    // thumbstick deflection, 0 to 1
  std::string itemId = "none";              // the held item's ID
  std::shared_ptr<ItemData> item;           // the held record; none before the first equip
  Handle weapon = noone;                    // the held instance
  std::string nextItem = "none";            // the queued switch
  std::shared_ptr<ItemData> hat;            // the worn hat's record; none without a hat
  int hatSprite = -1;
};
