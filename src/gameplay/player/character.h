#pragma once
#include <array>
#include <memory>
#include <string>

#include "gameplay/player/faces.h"
#include "gameplay/world/object.h"

struct CharData;
struct ItemData;

// The parent of the drawn animal characters: the player and the character cards. It only adds fields: the
// pose, the face, the hat and the one held item.
class Character : public Object {
 public:
  // Pose, degrees; the targets are written by the controls.
  double headAngleTarget = 0, bodyAngleTarget = 0, angleTarget = 0;
  double headAngle = 0, bodyAngle = 0;  // head and body tilt, added to the whole-body angle
  double lookDir = 0;                   // where the head looks

  // Face. Eyes, mouths and face paint are sprites; -1 in an emotion means the resting eyes or mouth.
  std::shared_ptr<CharData> char_;                          // the animal; none until CharSet
  std::array<int, kEyeExpressions> eyeMap = EmptyEyeMap();  // expression -> this animal's eye sprite
  int defaultEyes = BaseEyes(EYES_DEFAULT);
  int defaultMouth = MouthSprite(MOUTH_DEFAULT);
  Emotion defaultEmotion{defaultEyes, defaultMouth};
  Emotion emotion = defaultEmotion;
  int facePaint = -1;        // sprite over the face, -1 for none
  double facePaintTime = 0;  // frames left by the time scale; 0 while it is not timed

  // Hat.
  int hatSprite = -1;
  std::shared_ptr<ItemData> hat;

  // The one held item: its record, ID and live instance. Only the equip operations change them.
  std::shared_ptr<ItemData> item;
  std::string itemId = "none";
  Handle weapon = noone;
  std::string nextItem = "none";  // queued switch, carried out when nextItemDelay runs out
  double nextItemDelay = 0;       // frames
  std::string idleItem = "itemHandsDown", wpnItem = "wpnBlaster", workItem = "wrench";

  // Thumbstick deflection, written by the stick.
  double xStickRatio = 0, yStickRatio = 0;  // per axis, y positive downward
  double stickValue = 0;                    // 0 to 1
};
