/*
 * Draws loose items and ends them with a burst of streaks, lets a character eat the bean, and
 * animates the hat-seller figure. Each creation runs the world-object set-up first, so an ID or
 * sprite set after it stands. Drawing an item also changes it, since its scale falls on every draw
 * while removal is pending.
 */
#include "gameplay/world/pickups.h"

#include <cmath>

#include "engine/draw.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "gameplay/effects/particles.h"
#include "gameplay/player/character.h"
#include "gameplay/run/game.h"

void Item::Create() { Object::Create(); }

void Item::Destroy() {
  // The field being cleared takes its effects with it.
  if (!clearing) PartCircle(PartLayer::front, x, y, PART_STREAK, 5);
}

void Item::Draw() {
  // A fallen hat shrinks by 0.45 over its 90 frames.
  if (destroyIn > 0) scale -= 0.005;
  if (isPickup) {
    // Without a Config the backing stays at 0.8 of the item's scale; a `sin01` of 1 makes it 0.85
    // at scale 1.
    const Config* cfg = world().single<Config>();
    const Game* g = world().single<Game>();
    const double s = scale * 0.8 + (cfg ? cfg->sin01 : 0) * 0.05;
    draw_sprite_ext(sprite_find("sprite_pickup_bg"), 0, x, y, s, s, g ? g->pickupAngle : 0, c_white, image_alpha);
  }
  if (customOrigin) {
    draw_sprite_origin_ext(sprite_index, image_index, ox, oy, x, y, image_xscale, image_yscale, image_angle,
                           image_blend, image_alpha);
  } else {
    draw_self(*this);
  }
}

void Bean::Create() {
  Object::Create();
  ID = "bean";
  sprite_index = sprite_find("sprite_bean");
}

void Hatter::Create() {
  Object::Create();
  sprite_index = sprite_find("sprite_hatter_body");
}

void Hatter::Draw() {
  squishScale = 0;
  const Config* cfg = world().single<Config>();
  const double sway = (cfg ? cfg->sin005 : 0) * 5;
  // The lift ignores the sway's sign, so the head rises on both swings: a sway of -3 tilts it -3
  // degrees and lifts it 3.
  const double tilt = sway, lift = std::fabs(sway);
  for (const char* layer : {"sprite_hatter_legs", "sprite_hatter_body"})
    draw_sprite_ext(sprite_find(layer), 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  for (const char* layer : {"sprite_hatter_head", "sprite_hatter_eye", "sprite_hatter_hats"})
    draw_sprite_ext(sprite_find(layer), 0, x, y - lift, image_xscale, image_yscale, image_angle + tilt, image_blend,
                    image_alpha);
}

bool Bean::CharInteraction(Character& c) {
  // The countdown leaves the bean two frames to show its bump.
  destroyIn = 2;
  scaleBump = 0.5;
  PlayerAddBuff(&c, buff);
  return true;
}
