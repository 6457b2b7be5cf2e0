#pragma once
#include <array>
#include <string>

class Character;

// Eye expressions and mouths of a character's face.
enum Eyes : int {
  EYES_DEFAULT = 0,
  EYES_DEATH,
  EYES_STRAIN,
  EYES_AIM,
  EYES_PURCHASE,
  EYES_INTRO,
  EYES_HUG,
  EYES_STING
};
enum Mouth : int {
  MOUTH_DEFAULT = 0,
  MOUTH_PICKUP,
  MOUTH_WINDUP,
  MOUTH_AIM,
  MOUTH_HIT,
  MOUTH_DEATH,
  MOUTH_INTRO,
  MOUTH_HUG
};
inline constexpr int kEyeExpressions = 8;
inline constexpr int kMouths = 8;

// A face: an eye sprite and a mouth sprite (-1: the character's resting one), shown for `time` frames by
// the time scale (0: until replaced). An emotion that is not important cannot replace an important one.
struct Emotion {
  Emotion(int eyes_ = -1, int mouth_ = -1, double time_ = 0, bool important_ = false)
      : eyes(eyes_), mouth(mouth_), time(time_), important(important_) {}
  int eyes, mouth;
  double time;
  bool important;
};

// The shared eye sprite of an expression (the pig's eyes) and the mouth sprite of a mouth; an expression or
// mouth out of range gives the resting one.
int BaseEyes(int expression);
int MouthSprite(int mouth);
// An eye map with no entries (-1 each).
std::array<int, kEyeExpressions> EmptyEyeMap();

// Gives the character the animal with that ID and its resting face, even over an important emotion. An
// unknown ID (an old save, a bad caller) is logged and the pig is used.
void CharSet(Character& c, const std::string& charId);
// The character's eye sprite for an expression; the shared resting eyes where its map has no entry.
int CharGetEyes(const Character& c, int expression);
// Refills the eye map for that animal: the cat and the dog have eyes of their own for every expression,
// every other animal the shared ones.
void CharCreateEyeMap(Character& c, const std::string& charId);

// Sets the face (-1 keeps that part the resting one) for `time` frames (0: until replaced). A dead
// character keeps its face; an important emotion is replaced only by another important one.
void EmotionSet(Character& c, int eyes = -1, int mouth = -1, double time = 0, bool important = false);
// Paints the face with a sprite for `time` frames by the time scale (0: until replaced).
void FacepaintSet(Character& c, int sprite, double time = 0);
// The face timers, once per end step: a timed emotion gives way to the resting face, timed face paint
// wears off.
void CharFaceUpdate(Character& c);

// When the facing differs: takes it and mirrors the pose.
void CharDirUpdate(Character& c, double dir);
// The locked-tap feedback of a character card: a red flash and a jerk of its held item, which the pinning
// eases back.
void CharItemLocked(Character& card);
