#pragma once
#include "engine/renderer.h"

class Character;

// What the drawing takes from the player's own motion and jetpack.
struct CharPose {
  double hx = 0, hy = 0;    // the head point, where the head, its face and the hat are drawn
  double legAngle = 0;      // both legs' swing, degrees
  double jetDrawAngle = 0;  // the jetpack's angle
  int jetSprite = -1;       // the jetpack's art, -1 for none
  int blend = c_white;      // this frame's hit-flash colour
};

// Draws the character as it stands, back to front: back leg, jetpack, front leg, body, far ear, head with
// its face paint, eyes, mouth and snout, near ear, hat and the held item. Everything mirrors with the
// facing and scales with scaleFinal (the parts' distances too); the legs, the mouth and the hat are not
// tinted. Returns the head's drawn angle (the player keeps it as fHeadAngle).
double CharDraw(Character& c, const CharPose& pose);
