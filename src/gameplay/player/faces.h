#pragma once

class Object;

// Eye expressions and mouths of a character's face.
enum Eyes { EYES_DEFAULT, EYES_DEATH, EYES_STRAIN, EYES_AIM, EYES_PURCHASE, EYES_INTRO, EYES_HUG, EYES_STING };
enum Mouth { MOUTH_DEFAULT, MOUTH_PICKUP, MOUTH_WINDUP, MOUTH_AIM, MOUTH_HIT, MOUTH_DEATH, MOUTH_INTRO, MOUTH_HUG };

// Scaffold: replaced by the issue on characters, faces and emotions.
void EmotionSet(Object& char_, int eyes = -1, int mouth = -1, double time = 0, bool important = false);
