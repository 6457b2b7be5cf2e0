#include "gameplay/collision/collisions.h"

#include "engine/world.h"
#include "gameplay/player/player.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/object.h"
#include "gameplay/world/worm.h"

// Scaffold: the collision pass comes with the issue "Collision pass and solid contact resolution"; until
// then it runs the worm's eating and bite alone.
void GameCollisions() {
  Player* player = PlayerGet();
  if (!player) return;
  world().with<Worm>([player](Worm& w) {
    WormEat(w);
    WormBite(w, *player);
  });
}

// Scaffold: replaced by the issue "Collision pass and solid contact resolution".
bool MineTurnAround(Object& mine) {
  if (mine.turnDelay != 0) return false;
  mine.scaleBump = 0.1;
  if (mine.direction == 0) {
    mine.direction = 180;
    mine.moveDir = -1;
  } else {
    mine.direction = 0;
    mine.moveDir = 1;
  }
  mine.freezeFor = 3;
  mine.turnDelay = 10;
  mine.x = mine.xprevious;
  mine.y = mine.yprevious;
  return true;
}
