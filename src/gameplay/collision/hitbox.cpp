#include "gameplay/collision/hitbox.h"

#include "engine/math.h"
#include "engine/world.h"
#include "gameplay/player/player.h"

// Scaffold: replaced by the issue "Collision pass and solid contact resolution".
void PlayerHitboxUpdate(Player& p) {
  p.hDist = 45;
  const double a = p.finalAngle + p.bodyAngle;
  p.hx = p.x + lengthdir_x(p.hDist, a + 90);
  p.hy = p.y + lengthdir_y(p.hDist, a + 90);
  if (Object* hb = world().get<Object>(p.hitbox)) {
    hb->x = p.hx;
    hb->y = p.hy;
    hb->angle = a;
    hb->image_angle = a;
    hb->image_alpha = 0.8;
  }
}
