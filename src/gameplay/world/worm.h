#pragma once
#include <array>

#include "gameplay/world/object.h"

class Player;

// One link of the worm's body: the world position of its centre line, set every step.
struct WormPart {
  int index = 0;
  double x = 0, y = 0;
};

// The giant worm that chases the player up the shaft. Its position is its line: everything that falls
// below y - 80 while the line is in view is eaten, and the head is drawn 220 units lower. It has no
// collision shape: only the eating and the bite act on the world. A plain world object, not an enemy,
// so the enemy engagement never cuts its entry short or turns its head.
class Worm : public Object {
 public:
  void Create() override;
  void Step() override;
  // The world-object end step (timers, bounds) without its motion: `spd` is the climbing pace, which
  // the step applies upward, not a speed along `direction`.
  void EndStep() override;
  void Draw() override;

  // `spd` (the climbing pace, world units a step) is the world object's; the difficulty updates set it.
  double maxDist = 5120;    // largest lag behind the player; the difficulty updates set it
  double spdMod = 1;        // pace factor, set through DangerSpdMod
  double spdModEnd = 120;   // steps before spdMod starts easing back to 1
  double delay = 10;        // steps it waits doing nothing at all
  bool playSound = true;    // the roar is still to come
  double sideSwing = 32;    // largest sideways lurch, world units
  double sideSwingDelay = 0;
  double fangAngle = 0;     // how far the fangs stand open, degrees
  double distToPlayer = 0;  // vertical distance to the living player
  double yPlayer = 0;       // the player's last y
  std::array<WormPart, 4> parts{{{0}, {1}, {2}, {3}}};
  bool lineInView = false;  // the line was on or above the view's bottom edge at the last climbing step
};

// The run's worm, 2048 units below the new player and out of sight for its first 60 steps.
Worm* WormStart();
// Every worm's pace factor becomes `mod`, held for `frames` steps before it eases back to 1.
void DangerSpdMod(double mod, double frames = 60);
// The collision pass's part for the worm, while a run or test play goes on. Eating: while its line is
// above the view's bottom edge, every world object that has fallen below the line - 80 is removed. The
// player and the item in the player's hands are never eaten.
void WormEat(Worm& worm);
// The bite, when the line has passed the player: knocked upward, rolled, one damage while the
// difficulty is above 0; at most once every 10 frames.
void WormBite(Worm& worm, Player& player);
