/*
 * Chooses the sprites of a character's face and times how long they stay. CharSet picks the
 * animal, fills its eye map and derives the resting face from it. EmotionSet then turns expression
 * and mouth numbers into sprite indices through that map, and CharFaceUpdate counts a timed face
 * down to the resting one.
 */
#include "gameplay/player/faces.h"

#include <algorithm>

#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/files.h"
#include "gameplay/effects/flash.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/player/character.h"
#include "gameplay/player/held_items.h"
#include "gameplay/run/game.h"

namespace {

// Eye sprites are "sprite_eyes_<expression>" (shared, the pig's) or "sprite_<animal>_eyes_<expression>".
constexpr const char* kExpressionNames[kEyeExpressions] = {"default",  "death", "strain", "aim",
                                                           "purchase", "intro", "hug",    "sting"};
// Indexed by the Mouth enum, so the order here must match it.
constexpr const char* kMouthNames[kMouths] = {
    "sprite_mouth_default", "sprite_mouth_pickup", "sprite_mouth_windup", "sprite_mouth_aim",
    "sprite_mouth_hit",     "sprite_mouth_death",  "sprite_mouth_intro",  "sprite_mouth_hug"};
// The animals with eyes of their own.
constexpr const char* kOwnEyes[] = {"cat", "dog"};

constexpr const char* kDefaultChar = "pig";
constexpr int kLockedRed = 203 | 67 << 8 | 53 << 16;  // the locked card's flash, red in the low byte

bool InRange(int i, int n) { return i >= 0 && i < n; }

}  // namespace

int BaseEyes(int expression) {
  if (!InRange(expression, kEyeExpressions)) expression = EYES_DEFAULT;
  return sprite_find(std::string("sprite_eyes_") + kExpressionNames[expression]);
}

int MouthSprite(int mouth) {
  return sprite_find(kMouthNames[InRange(mouth, kMouths) ? mouth : MOUTH_DEFAULT]);
}

std::array<int, kEyeExpressions> EmptyEyeMap() {
  std::array<int, kEyeExpressions> map;
  map.fill(-1);
  return map;
}

void CharSet(Character& c, const std::string& charId) {
  Log("CharSet: " + charId, true);
  std::string id = charId;
  // The cast gives null both for an unknown ID and for a record that is not a character, so either
  // takes the fallback.
  auto record = std::dynamic_pointer_cast<CharData>(ItemById(id));
  if (!record) {
    Log("CharSet: unknown character \"" + charId + "\", using \"" + kDefaultChar + "\"");
    // The ID changes along with the record, because the eye map below is built from the ID.
    id = kDefaultChar;
    record = std::dynamic_pointer_cast<CharData>(ItemById(id));
  }
  c.char_ = record;
  // The map must be filled before CharGetEyes reads it for the resting eyes, and the resting
  // emotion needs both default sprites.
  CharCreateEyeMap(c, id);
  c.defaultMouth = MouthSprite(MOUTH_DEFAULT);
  c.defaultEyes = CharGetEyes(c, EYES_DEFAULT);
  c.defaultEmotion = Emotion(c.defaultEyes, c.defaultMouth);
  c.emotion = c.defaultEmotion;
}

int CharGetEyes(const Character& c, int expression) {
  if (InRange(expression, kEyeExpressions) && c.eyeMap[expression] != -1) return c.eyeMap[expression];
  return BaseEyes(EYES_DEFAULT);
}

void CharCreateEyeMap(Character& c, const std::string& charId) {
  const bool own = std::find(std::begin(kOwnEyes), std::end(kOwnEyes), charId) != std::end(kOwnEyes);
  for (int e = 0; e < kEyeExpressions; e++)
    c.eyeMap[e] = own ? sprite_find("sprite_" + charId + "_eyes_" + kExpressionNames[e]) : BaseEyes(e);
}

void EmotionSet(Character& c, int eyes, int mouth, double time, bool important) {
  if (c.dead) return;
  if (c.emotion.important && !important) return;
  // From here the emotion holds sprite indices, not expression numbers; -1 is kept for the drawing
  // to resolve.
  if (eyes != -1) eyes = CharGetEyes(c, eyes);
  if (mouth != -1) mouth = MouthSprite(mouth);
  c.emotion = Emotion(eyes, mouth, time, important);
}

void FacepaintSet(Character& c, int sprite, double time) {
  c.facePaint = sprite;
  c.facePaintTime = time;
}

void CharFaceUpdate(Character& c) {
  const double s = GameSpd();
  // A time of 0 never enters this branch, which is what makes an untimed emotion last. With a time
  // of 3 and a step of 0.5, the face rests on the sixth call.
  if (c.emotion.time > 0) {
    c.emotion.time -= s;
    if (c.emotion.time <= 0) c.emotion = c.defaultEmotion;
  }
  if (c.facePaintTime > 0) {
    c.facePaintTime -= s;
    if (c.facePaintTime <= 0) c.facePaint = -1;
  }
}

void CharDirUpdate(Character& c, double dir) {
  if (c.dir == dir) return;
  c.dir = dir;
  c.headAngle = -c.headAngle;
  // The body keeps half its tilt when mirrored: 10 degrees becomes -5, while a head at 10 becomes
  // -10.
  c.bodyAngle = -c.bodyAngle * 0.5;
}

void CharItemLocked(Character& card) {
  Flash(card, 2, kLockedRed);
  if (Weapon* item = world().get<Weapon>(card.weapon)) {
    item->pinLenOff = 20;
    item->pinDirOff = 40;
  }
}
