#include "gameplay/player/faces.h"

// Scaffold: replaced by the issue "Characters, faces and emotions".
void EmotionSet(Character&, int, int, double, bool) {}
// Scaffold: replaced by the issue "Characters, faces and emotions".
void CharSet(Character&, const std::string&) {}
