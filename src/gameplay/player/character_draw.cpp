/*
 * Builds a character out of separate sprites, each placed by an angle and a distance. Legs,
 * jetpack and body hang on the character's position, while the head group hangs on the point the
 * caller passes in CharPose. The order of the calls is the layering, since later sprites cover
 * earlier ones.
 */
#include "gameplay/player/character_draw.h"

#include <string>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "gameplay/items/item_records.h"
#include "gameplay/player/character.h"
#include "gameplay/player/held_items.h"

double CharDraw(Character& c, const CharPose& pose) {
  const Config* cfg = world().single<Config>();
  const double sin01 = cfg ? cfg->sin01 : 0;
  // Only the horizontal scale carries the facing, so a dir of -1 mirrors the art without turning
  // it upside down.
  const double xs = c.scaleFinal * c.dir, ys = c.scaleFinal;
  const double bodyAngle = c.finalAngle + c.bodyAngle;
  const CharData* animal = c.char_.get();

  // A negative sprite index draws nothing, so an absent jetpack, face paint or hat needs no check
  // at its call.
  auto part = [&](int sprite, double x, double y, double angle, int blend) {
    if (sprite >= 0) draw_sprite_ext(sprite, 0, x, y, xs, ys, angle, blend, c.image_alpha);
  };
  auto animalPart = [&](const std::string CharData::*name, double x, double y, double angle, int blend) {
    if (animal) part(sprite_find(animal->*name), x, y, angle, blend);
  };
  // A point `len` from (x, y) along `dir`. The distances scale with the figure, so a character drawn
  // smaller (a card, a bump) keeps its shape.
  auto at = [&](double x, double y, double len, double dir) {
    return std::pair{x + lengthdir_x(len * c.scaleFinal, dir), y + lengthdir_y(len * c.scaleFinal, dir)};
  };

  const double legAngle = bodyAngle + sin01 * 5 + pose.legAngle;
  // With an upright body, dir 1 gives -80 degrees, slightly ahead of straight down; dir -1 gives
  // -100, its mirror image.
  auto [blx, bly] = at(c.x, c.y, 30, bodyAngle - 90 + 10 * c.dir);
  animalPart(&CharData::legSprite, blx, bly, legAngle, c_white);
  auto [jx, jy] = at(c.x, c.y, 50, bodyAngle + 90 + 80 * c.dir);
  part(pose.jetSprite, jx, jy, pose.jetDrawAngle, pose.blend);
  auto [flx, fly] = at(c.x, c.y, 35, bodyAngle - 90 - 20 * c.dir);
  animalPart(&CharData::legSprite, flx, fly, legAngle, c_white);
  animalPart(&CharData::bodySprite, c.x, c.y, bodyAngle, pose.blend);

  const double head = bodyAngle + c.headAngle;
  const double hx = pose.hx, hy = pose.hy;
  auto [e1x, e1y] = at(hx, hy, 95, head + 90 - 20 * c.dir);
  animalPart(&CharData::ear1Sprite, e1x, e1y, head + sin01 * 3, pose.blend);
  animalPart(&CharData::headSprite, hx, hy, head, pose.blend);
  part(c.facePaint, hx, hy, head, pose.blend);
  // -1 is resolved here, at drawing time, so the resting eyes follow a change of defaultEyes.
  part(c.emotion.eyes != -1 ? c.emotion.eyes : c.defaultEyes, hx, hy, head, pose.blend);
  part(c.emotion.mouth != -1 ? c.emotion.mouth : c.defaultMouth, hx, hy, head, c_white);
  animalPart(&CharData::snoutSprite, hx, hy, head, pose.blend);
  auto [e2x, e2y] = at(hx, hy, 95, head + 90 + 30 * c.dir);
  // The sway is subtracted here but added for the other ear, so the two turn in opposite
  // directions.
  animalPart(&CharData::ear2Sprite, e2x, e2y, head - sin01 * 3, pose.blend);
  part(c.hatSprite, hx, hy, head, c_white);

  if (Weapon* item = world().get<Weapon>(c.weapon)) DrawWeapon(*item, pose.blend);
  return head;
}
