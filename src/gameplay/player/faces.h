#pragma once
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

// A face: the eye and mouth sprites (-1 for the character's resting ones), frames left by the time scale
// (0: until replaced), and whether an ordinary face may replace it.
struct Emotion {
  int eyes = -1, mouth = -1;
  double time = 0;
  bool important = false;
};

// Gives the character the record with that ID and its resting face.
void CharSet(Character& c, const std::string& charId);
// Sets the character's face (-1 keeps that part as the default) for `time` frames (0: until replaced).
void EmotionSet(Character& c, int eyes = -1, int mouth = -1, double time = 0, bool important = false);
