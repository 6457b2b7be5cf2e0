#pragma once
#include <memory>
#include <string>

#include "gameplay/player/faces.h"
#include "gameplay/world/object.h"

struct CharData;
struct ItemData;

// The parent of the player and the character cards: the drawn animal's pose, face, hands and hat.
// Scaffold: the face and the held items come with the issue "Item catalogue and unlocks, properties and buffs,
// faces, held items"; what is here is what the player reads of them so far.
class Character : public Object {
 public:
  double xStickRatio = 0, yStickRatio = 0;  // thumbstick deflection per axis, y positive downward
  double stickValue = 0;                    // thumbstick deflection, 0 to 1
  std::string itemId = "none";              // the held item's ID
  std::shared_ptr<ItemData> item;           // the held record; none before the first equip

  // Pose, degrees: the targets the controls set and the tilts eased toward them (added to `angle`).
  double headAngleTarget = 0, bodyAngleTarget = 0, angleTarget = 0;
  double headAngle = 0, bodyAngle = 0;
  double lookDir = 0;  // where the head looks

  // What the player's steps and drawing read of the face, the hands and the hat.
  std::shared_ptr<CharData> char_;  // the animal: its body-part art
  Emotion defaultEmotion, emotion;
  int facePaint = -1;  // sprite, -1 for none
  double facePaintTime = 0;
  std::shared_ptr<ItemData> hat;  // the worn hat's record; none without a hat
  int hatSprite = -1;             // -1: no hat
  Handle weapon = noone;  // the held instance
  std::string idleItem = "itemHandsDown", wpnItem = "wpnBlaster", workItem = "wrench";
  std::string nextItem = "none";  // queued switch: item ID and frames left
  double nextItemDelay = 0;
};
