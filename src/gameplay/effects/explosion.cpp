/*
 * Makes blasts and gas clouds from one drawn instance, particles and a push. Boom does its work on
 * the world in a single call: sound and shake, pushes on nearby objects, sparks, and then the
 * Explosion, which from there on only animates itself. Step brings the scale to its target, counts
 * the hold down, raises hide, and one step later leaves smoke and destroys the instance.
 * CreateGasCloud makes the same instance and swaps its sprite, size and hold.
 */
#include "gameplay/effects/explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "gameplay/effects/particles.h"
#include "gameplay/run/game.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/object.h"

namespace {

// Blasts this far beyond the view's top or bottom edge still sound and shake, world units.
constexpr double kHearingMargin = 256;
// Animation frames per frame, at time scale 1.
constexpr double kAnimSpd = 0.15;

}  // namespace

void Explosion::Create() {
  depth = -999;
  image_speed = 0;
  sprite_index = sprite_find("sprite_anim_explosion");
  Random& r = world().random;
  scaleTarget = r.choose({1.0, 0.9});
  dir = r.choose({1.0, -1.0});
  image_angle = r.choose({0.0, 5.0, -5.0});
}

void Explosion::Step() {
  const double s = GameSpd();
  scale = Reach(scale, scaleTarget, scaleSpd);
  if (hide) {
    PartCircle(PartLayer::back, x, y, PART_SMOKE, 5, 20);
    PartCircle(PartLayer::back, x, y, PART_SMOKE, 3, 5);
    world().destroy(this);
  } else if (scale == scaleTarget) {
    // The countdown runs only while scale equals scaleTarget exactly, so Reach has to land on the
    // target. At time scale 0.5 a hold of 20 takes 40 steps.
    stayFor -= s;
    if (stayFor <= 0) hide = true;
  }
  // The index can end just past the frame count, and Draw caps it: with 8 frames, 8.1 still shows
  // frame 7.
  if (image_index < sprite_get_number(sprite_index)) image_index += kAnimSpd * s;
  image_angle += angleSpd;
  image_xscale = scale * dir;
  image_yscale = scale;
}

void Explosion::Draw() {
  // The animation stops on its last frame rather than wrapping round to the first.
  const int last = std::max(0, sprite_get_number(sprite_index) - 1);
  draw_sprite_ext(sprite_index, std::min(std::floor(image_index), double(last)), x, y, image_xscale,
                  image_yscale, image_angle, image_blend, image_alpha);
}

Explosion* Boom(double x, double y, double radius) {
  if (world().single<Game>() && (GameState(GAME_OVER) || GameState(GAME_EDITOR))) return nullptr;

  const ViewRect& v = world().view;
  if (y > v.y - kHearingMargin && y < v.y + v.h + kHearingMargin) {
    SoundPlay(sound_blast);
    ScreenShake(15);
  }

  // A radius of 0 or less pushes nothing but still gives the sparks and the picture.
  if (radius > 0) {
    Random& r = world().random;
    world().with<Object>([&](Object& o) {
      if (!o.active || !o.canBeKnocked || o.isStatic || o.hookedTo != noone) return;
      if (point_distance(x, y, o.x, o.y) >= radius) return;
      // The player (weight 5) flies off at 10, a weight of 10 at 5; the heaviest still move at 2.
      const double push = o.weight > 0 ? std::max(50 / o.weight, 2.0) : 50;
      // The two draws turn the push by up to 20 degrees either way, small turns being the
      // likeliest.
      Kb(o, point_direction(x, y, o.x, o.y) + r.irandom(20) - r.irandom(20), push, 10, 10);
      if (!o.isPlayer) o.angleSpd += r.choose({0.5, -0.5});
    });
  }

  PartCircle(PartLayer::back, x, y, PART_SPARK, 5, 20);
  PartCircle(PartLayer::back, x, y, PART_SPARK_SMALL, 7, 3);

  auto* e = world().create<Explosion>(x, y);
  if (e) e->blastRadius = radius;
  return e;
}

Explosion* CreateGasCloud(double x, double y) {
  auto* e = world().create<Explosion>(x, y);
  if (!e) return nullptr;
  e->sprite_index = sprite_find("sprite_anim_gass");
  e->scaleTarget = 1;
  e->stayFor = 35;
  return e;
}
