#pragma once
#include <array>

#include "gameplay/enemies/enemies.h"

class Hugger;

// An alien nest on a large round rock, holding a hugger. The player coming within 512 while the nest is
// on screen arms it: it hands its target to the hugger and is done. The nest is drawn upright; the rock
// takes its angle and facing.
class HuggerNest : public Enemy {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;
  // The world object's; in the set editor it takes its rock and hugger along. In play a hugger that has
  // not left yet lets go and falls, as a shaken-off one does.
  void Destroy() override;

  Handle rock = noone;
  Handle hugger = noone;  // cleared when the hugger leaves
  bool hasEgg = true;     // it draws its attached hugger
  double huggerOff = 0;   // the egg point's distance from the centre along the nest's up direction
  double aimDiff = 0, hugRange = 30;
};

// A long-legged creature that turns toward the player, tenses, leaps at the player's head and clings
// there, emptying the player's hands, until the player has flown about for `hugTime` steps. Then it drops
// away spinning and leaves face paint behind. Its links (legs, head, body 1, body 2, feet) each turn about
// its centre at their own angle, so a turn travels down the body.
class Hugger : public Enemy {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;
  void DrawEnd() override;
  // Performed by its nest while attached, by its own draw otherwise.
  void DrawUser();
  // The latch: attacking and not yet hooked, it empties the player's hands and hooks itself to the
  // player's head. Any other touch does nothing, and it is not pushed.
  bool PlayerContact(Player& player) override;
  bool SolidContactBegins(Object& /*other*/) override { return true; }  // it leaps clear of its rock

  // Lets go of the player (or of its nest): knocked off, spinning, dangling, removed 120 frames later.
  void LetGo();

  bool attached = true;  // held and drawn by its nest
  double legScale = 0.8;
  int legSprite = -1;
  bool drawBody = false, drawFeet = false;
  Handle nest = noone;
  std::array<double, 5> angles{};  // legs, head, body 1, body 2, feet
  double hx = 0, hy = 0;           // the player's head point while hooked
  double hugTime = 180;            // steps of the player's movement it takes to shake it off
  double aimDiff = 0, lookAngle = 0, targetLookAngle = 0;
  double aimAngle = 0;  // its facing: the drawn angle + 90
};

// Sets link 0 to angle and passes every link's angle one link down the body.
void HuggerUpdateAngles(Hugger& hugger, double angle);
