#include "gameplay/player/faces.h"

// Scaffold: replaced by the issue on characters, faces and emotions.
void EmotionSet(Object&, int, int, double, bool) {}
