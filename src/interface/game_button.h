#pragma once
#include "gameplay/world/object.h"

// A button standing in the shaft: the player works it by flying into it and staying there. After more than
// `actTime` frames of unbroken touch it pops, shrinks away and runs GameButtonActivated; a button left
// below the view runs the same action without the pop. While any exists the worm all but stops. Not solid:
// the player flies through it. Its destroy handler is the world object's, which lets go of whatever hangs
// on it.
class GameButton : public Object {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;

  bool hide = false;     // leaving
  bool focused = false;  // the player touches it this frame
  double focusTime = 0;  // frames of unbroken touch
  double actTime = 90;   // frames of touch that must be exceeded
};
