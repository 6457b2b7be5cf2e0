#pragma once
#include "gameplay/enemies/enemies.h"

// The explosive hazards of the shaft: meteors and mines.

// An invisible marker. Once the player is within 1000 units below it, it asks for its set's warning;
// once warned and passed by the player, it launches a meteor from a top corner of the view (`dir` 1 the
// right one, otherwise the left) and is gone. `angle` turns the meteor's heading.
class MeteorSpawn : public Object {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;  // only in the set editor

  double meteorSpd = 12;  // the launched meteor's speed
  double yOffset = 0;     // added height above the view's top edge for the launch point
};

// A meteor streaking across the playfield on a fixed heading. It hurts the player on contact; only after
// crossing the centre line does it smash the solids it meets. It explodes when it is removed.
class Meteor : public Object {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override;
  void Destroy() override;
  void DangerTouch(Player& player) override;  // it blows on the player
  // Before the centre line it passes through solids; past it, it smashes what it meets either way.
  bool SolidContactBegins(Object& /*other*/) override { return !centerPassed; }
  void SolidContactStrikes(Object& other) override;
  void SolidContactStruck(Object& by, double force) override;
  bool EatenByWorm(const Object& worm) override;  // a crash that slows the dangers down a while

  double baseDirection = 0;  // the heading, re-imposed every step so nothing bends its path
  double frame = 0;          // frame of the fire trail
  double nextSmoke = 10;     // scaled age at which the next smoke puff is due
};

// A meteor touching another solid, the meteor first: false while it has not passed the centre line.
// Past it the meteor goes in 5 frames and takes a base rock or a damageable object with it in 4.
bool ObjectHitByMeteor(Object& meteor, Object& obj);

// A mine: by its subtype static (0), patrolling on rails (1), circling its pin (2), falling once woken
// (3) or following the player once armed until its fuse blows (4). Every removal but despawning explodes.
class Mine : public Enemy {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;
  void Destroy() override;
  void DangerTouch(Player& player) override;  // it blows on the player
  bool HitByMelee(Melee& tool) override;       // it pops 2 frames later
  // Off rails it passes through solids; on them it pushes what is lighter out of its way, or turns back
  // from what is not (patrol mines only), and nothing else of the contact follows.
  bool SolidContactBegins(Object& other) override;
  // Struck hard it blows, and takes the striker with it.
  void SolidContactStruck(Object& by, double force) override;

  int lightSprite = -1;     // drawn over the mine while showLight
  double xPin = 0, yPin = 0;  // the point a rotating mine circles: where it was made
  double pinDist = 400;     // radius of that circle
  bool wobble = true;       // vertical bob
  double padding = 64;      // rail turn margin
  double xWallLeft = 64, xWallRight = 1136;  // rail turn points
  bool showLight = false;
  double timerMax = 180, timer = 180;  // the armed fuse, in steps
  double blinkTimer = 0;               // steps since creation, for blinking

 protected:
  // The armed fuse: the light toggles with a beep every 10 fuse steps, and the mine blows on the step
  // the fuse reaches 0.
  void BurnFuse();
};

// A mine that arms when the player comes within 350 and blows 60 steps later. Nothing places it.
class ProximityMine : public Mine {
 public:
  void Create() override;
  void Step() override;
};

// Two mines kept on a circle of radius 400 about it, the pair turning by `dir` degrees a step. Nothing
// places it.
class Spinny : public Object {
 public:
  void Create() override;
  void Step() override;

  Handle mines[2] = {noone, noone};
};
