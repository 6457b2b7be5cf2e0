#pragma once
#include <functional>
#include <memory>

#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

// A test play in progress (the collision pass runs every frame, nothing is spawned) and world objects made
// ready for contacts at once: set up as a set record makes them, with one end step behind them so their
// drawn transform and view flags are current, and none of the first frames' timers left.
class CollisionScene : public GameTest {
 protected:
  // The middle of the view at the start.
  static constexpr double cx = 600, cy = -1024;

  void SetUp() override {
    StartGame();
    ClearField(GAME_TEST);
  }

  static void Ready(Object& o) {
    o.EndStep();
    o.freezeFor = o.ignoreFor = o.ignoreCol = 0;
    o.god = 0;
  }

  template <class T>
  T* Make(double x, double y, double param1 = 0, int subType = -1) {
    T* o = SpawnObject<T>(x, y);
    o->param1 = param1;
    o->subType = subType;
    ObjectSetup(*o);
    Ready(*o);
    return o;
  }

  // A floating rock of the size class (0 "ss" to 5 "l2") with the weight given.
  nRock* MakeRock(double x, double y, double weight, double sizeClass = 2) {
    nRock* r = Make<nRock>(x, y, sizeClass);
    r->weight = weight;
    return r;
  }

  // A mine (weight 40, priority 10, knockback 1), awake as its first step leaves it; subtype 1 patrols on
  // rails.
  Mine* MakeMine(double x, double y, int subType = 0) {
    Mine* m = Make<Mine>(x, y, 0, subType);
    m->active = true;
    return m;
  }

  // A horizontal wall of `segments` segments starting at (x, y).
  Wall* MakeWall(double x, double y, double segments) { return Make<Wall>(x, y, segments); }

  // The player with its head hitbox placed and ready to be hit.
  Player* MakePlayer(double x, double y) {
    Player* p = w.create<Player>(x, y);
    Ready(*p);
    PlayerHitboxUpdate(*p);
    Head(*p).ignoreFor = 0;
    return p;
  }

  Object& Head(const Player& p) { return *w.get<Hitbox>(p.hitbox); }

  // Holds the player at (px, py), at rest, for n frames, as a player hovering there would be (a contact
  // that sets it back or knocks it is undone before each frame). `before` runs before each frame, `after`
  // after it, with the frame's number.
  void HoldPlayer(Player& p, double px, double py, int n, const std::function<void(int)>& before = {},
                  const std::function<void(int)>& after = {}) {
    for (int i = 0; i < n; i++) {
      p.x = p.xprevious = px;
      p.y = p.yprevious = py;
      StopObject(p);
      p.kbSpd = 0;
      if (before) before(i);
      RunFrames(1);
      if (after) after(i);
    }
  }
};
