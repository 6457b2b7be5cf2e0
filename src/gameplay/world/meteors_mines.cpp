#include "gameplay/world/meteors_mines.h"

#include <cmath>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/particles.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/worm.h"
#include "gameplay/world/object_setup.h"
#include "interface/hazard_warning.h"

namespace {

// A marker asks for its warning once the player is this close below it.
constexpr double kMeteorWarnBelow = 1000;
// A launched meteor starts this far back along its heading, outside the playfield and above the view.
constexpr double kMeteorLaunchBack = 128;
constexpr double kMeteorLaunchBlast = 64;
// Fall mines wake together once the player comes this close to one of them.
constexpr double kFallWakeDistance = 2048;
constexpr double kMineBlast = 500;
// The pin marker of a rotating mine in the set editor and test play (cyan).
constexpr int kPinColour = 16776960;

bool Every(double count, double n) { return std::fmod(count, n) == 0; }

}  // namespace

// ---- Meteor marker -------------------------------------------------------------------------------

void MeteorSpawn::Create() {
  Object::Create();
  isSolid = false;
  meteorSpd = 12;
  yOffset = 0;
  wallBounciness = 0;
  warned = false;
}

void MeteorSpawn::Step() {
  const Player* p = PlayerGet();
  if (!p) return;
  if (p->y < y + kMeteorWarnBelow && !warned) {
    ShowWarning(*this, "MeteorSpawn");
    return;
  }
  if (!(p->y < y)) return;

  const Game& g = the<Game>();
  const bool right = dir == 1;
  auto* m = world().create<Meteor>(right ? g.right : g.left, g.top - yOffset);
  if (!m) return;
  m->baseDirection = (right ? 220 : 320) + angle;
  m->direction = m->baseDirection;
  const std::vector<int> looks = SpriteList({"sprite_meteor_1", "sprite_meteor_2", "sprite_meteor_3"});
  m->sprite_index = looks[size_t(world().random.irandom(int(looks.size()) - 1))];
  m->spd = meteorSpd;
  m->dir = dir;
  m->x -= lengthdir_x(kMeteorLaunchBack, m->direction);
  m->y -= lengthdir_y(kMeteorLaunchBack, m->direction);
  ObjectSyncDrawn(*m);
  // The launch bang also pushes the new meteor: a burst of speed along its path.
  Boom(m->x, m->y, kMeteorLaunchBlast);
  world().destroy(this);
}

void MeteorSpawn::Draw() {
  if (inEdit) draw_sprite_ext(sprite_find("sprite_meteor_2"), 0, x, y, 1, 1, angle, c_white, 1);
}

// ---- Meteor --------------------------------------------------------------------------------------

void Meteor::Create() {
  Object::Create();
  colPriority = 10;
  isDanger = true;
  isSolid = true;
  kbPower = 20;
  weight = 7;
  baseDirection = 0;
  angleFix = 90;
  frame = 0;
  nextSmoke = 10;
  wallBounciness = 0;
  keepInBounds = false;
  depth = -9999;
  centerPassed = false;
  hitPlayer = false;
  sprite_index = sprite_find("sprite_meteor_1");
  StateSetup("enter");
}

void Meteor::EndStep() {
  const double s = GameSpd();
  const Config& cfg = the<Config>();
  const Game& g = the<Game>();
  y += cfg.sin01 * s;
  if (active) {
    if (State("enter") && x > 0 && x < g.width) {
      scaleBump = 0.1;
      Sound(sound_rock_crack, 0, 0.4, 2);
      ScreenShake(10);
      PartCircle(PartLayer::front, x, y, PART_SPARK_SMALL, 7, 15);
      StateSet("active");
    }
    if (State("active") && (x < 0 || x > g.width)) {
      Sound(sound_rock_crack, 0, 0.75, 2);
      Sound(sound_meteor_crash, 0, 0.7, 3);
      scaleBump = 0.5;
      ObjectDestroy(*this, 3);
    }
    if (lifeTime > nextSmoke) {
      const double back = direction + 180;
      PartInDirRange(PART_METEOR_SMOKE, x + lengthdir_x(20, back), y + lengthdir_y(20, back), PartLayer::back, back,
                     20, 10);
      nextSmoke += 3;
    }
  }
  if ((dir == 1 && x < g.center) || (dir == -1 && x > g.center)) centerPassed = true;
  // Knockback and contacts never bend its path.
  direction = baseDirection;
  kbDir = direction;
  angle = direction + std::fabs(5 * cfg.sin01) * s;
  Object::EndStep();
}

void Meteor::Draw() {
  draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  if (active) {
    static const SpriteRef trail("sprite_meteor_trail");
    draw_sprite_ext(trail.id(), frame, x, y, image_xscale, image_yscale, direction + angleFix,
                    c_white, image_alpha);
    frame += 0.2 * GameSpd();
  }
}

void Meteor::Destroy() {
  // Whatever removed it, unless it struck the player.
  if (!hitPlayer) StatInc(STAT_METEORS_DODGED);
  if (Explosion* e = Boom(x, y)) e->depth = depth - 5;
}

bool ObjectHitByMeteor(Object& meteor, Object& obj) {
  if (!meteor.centerPassed) return false;
  ObjectDestroy(meteor, 5);
  // A shield raised on obj pops here instead.
  if (obj.object_name() == "Rock" || ObjectCanBeDamaged(&obj)) ObjectDestroy(obj, 4);
  return true;
}

// ---- Mines ---------------------------------------------------------------------------------------

void Mine::Create() {
  Enemy::Create();
  ID = "mine";
  isSolid = true;
  isDanger = true;
  colPriority = 10;
  PropSet(this, PROP_MAX_HP, 1);
  actRadius = 256;
  kbPower = 1;
  weight = 40;
  active = false;
  sprite_index = sprite_find("sprite_mine");
  lightSprite = sprite_find("sprite_mine_light");
  xPin = x;
  yPin = y;
  pinDist = 400;
  wobble = true;
  ySpd = 7;
  depth = -4;
  angleSpd = 0.5;
  padding = 64;
  xWallLeft = padding;
  const Game* g = world().single<Game>();
  xWallRight = (g ? g->width : 1200) - padding;
  showLight = false;
  timerMax = timer = 180;
  blinkTimer = 0;
  scaleBumpDecay = 0.01;
  subType = 0;
  subTypeMax = 5;
}

void Mine::Step() {
  if (freezeFor > 0 || isPaused) return;
  const double s = GameSpd();
  const Config& cfg = the<Config>();

  // Waking. A mine whose removal is under way stays down, so it goes off once.
  if (!active && destroyIn == 0) {
    if (subType != 3) {
      active = true;
    } else if (const Player* p = PlayerGet();
               p && point_distance(x, y, p->x, p->y) < kFallWakeDistance) {
      world().with<Mine>([](Mine& m) {
        if (m.subType == 3 && m.destroyIn == 0) m.active = true;
      });
    }
  }
  if (!active) return;

  switch (subType) {
    case 1:  // patrol: rolls along its rail and turns at either end
      angleSpd = -moveDir;
      if (x > xWallRight || x < xWallLeft) {
        MineTurnAround(*this);
        x = clampd(x, xWallLeft + 5, xWallRight - 5);
      }
      break;
    case 2:  // rotate about the pin; the record's angle sets the start point
      angleSpd = 0;
      angleFix += 2 * moveDir * s;
      angle += moveDir * s;
      x = xPin + lengthdir_x(pinDist, angle);
      y = yPin + lengthdir_y(pinDist, angle);
      sprite_index = sprite_find("sprite_mine_spinny");
      lightSprite = sprite_find("sprite_mine_spinny_light");
      if (Every(blinkTimer, 30)) showLight = !showLight;
      if (Every(lifeStep, 6)) Part(PART_SMOKE, x, y, PartLayer::back);
      break;
    case 3:  // fall toward the climbing player, nose down
      ShowWarning(*this, "Mine");
      angleSpd = 0;
      direction = 270;
      angleFix = 180;
      angle = 0;
      y += ySpd * s;
      sprite_index = sprite_find("sprite_mine_homing");
      lightSprite = sprite_find("sprite_mine_homing_light");
      if (Every(lifeStep, 4)) Part(PART_SMOKE, x, y - 100, PartLayer::back);
      break;
    case 4: {  // follow: armed by the engagement within 512, then chases the player until it blows
      sprite_index = sprite_find("sprite_mine_homing");
      lightSprite = sprite_find("sprite_mine_homing_light");
      actRadius = 512;
      actState = "armed";
      const Player* p = PlayerGet();
      if (!p) break;
      if (State("armed")) {
        spd = 5 * s;  // the world-object motion scales it once more
        direction = point_direction(x, y, p->x, p->y);
        angle = ReachAngle(angle, direction - 90, 10 * s);
        angleSpd = 1;
        BurnFuse();
      } else if (Every(blinkTimer, 30)) {
        showLight = !showLight;
        Sound(sound_mine_beep, 0, 0.8);
      }
      break;
    }
    default:  // static
      break;
  }

  if (wobble) y += cfg.sin01 * s;
  blinkTimer += 1;
}

void Mine::BurnFuse() {
  if (Every(timer, 10)) {
    showLight = !showLight;
    Sound(sound_mine_beep, 0, 1);
  }
  if (timer > 0) {
    timer -= 1;
    if (timer == 0) {
      ObjectDestroy(*this, 5);
      scaleBump = 0.5;
    }
  }
}

void Mine::Draw() {
  const bool rotating = subType == 2;
  if (rotating && (inEdit || GameState(GAME_TEST))) {
    world().draw.Circle(xPin, yPin, 10, kPinColour, 1, true);
    world().draw.Line(x, y, xPin, yPin, 1, kPinColour, 1);
  }
  if (inEdit) {
    draw_sprite_ext(sprite_index, 0, rotating ? x : xPin, rotating ? y : yPin, image_xscale, image_yscale, image_angle,
                    image_blend, image_alpha);
  } else {
    draw_self(*this);
  }
  if (showLight) draw_sprite_ext(lightSprite, 0, x, y, image_xscale, image_yscale, image_angle, c_white, image_alpha);
}

void Mine::Destroy() {
  // Contact, shot, melee strike, meteor, worm or its own fuse: every removal but despawning explodes.
  if (!despawning) Boom(x, y, kMineBlast);
}

void ProximityMine::Create() {
  Mine::Create();
  actRadius = 350;
  actState = "armed";
  timerMax = timer = 60;
}

void ProximityMine::Step() {
  Mine::Step();
  if (!active || freezeFor > 0 || isPaused) return;
  if (State("armed")) {
    BurnFuse();
  } else if (State("idle")) {
    showLight = false;
  }
}

void Spinny::Create() {
  Object::Create();
  actRadius = 0;
  for (int i = 0; i < 2; i++) {
    if (Mine* m = world().create<Mine>(x, y)) {
      m->angle = 180 * i;
      mines[i] = m->handle();
    }
  }
}

void Spinny::Step() {
  const double turn = dir * GameSpd();
  angle += turn;
  for (Handle h : mines) {
    if (Mine* m = world().get<Mine>(h)) {
      m->x = x + lengthdir_x(400, m->angle + angle);
      m->y = y + lengthdir_y(400, m->angle + angle);
      m->angleFix -= turn;
    }
  }
}

// ---- What the player's touch and other solids do to meteors and mines ----

namespace {

// A meteor or a mine touching the player's head blows on it: it pops, goes 3 frames later and hurts.
void BlowOnThePlayer(Object& o, Player& player) {
  o.scaleBump = 0.3;
  o.active = false;
  o.destroyIn = 3;
  o.hitPlayer = true;
  ObjectDamage(player, 1);
}

}  // namespace

void Meteor::DangerTouch(Player& player) { BlowOnThePlayer(*this, player); }

void Meteor::SolidContactStrikes(Object& other) { ObjectHitByMeteor(*this, other); }

void Meteor::SolidContactStruck(Object& by, double) { ObjectHitByMeteor(*this, by); }

bool Meteor::EatenByWorm(const Object& worm) {
  destroyIn = 5;
  DangerSpdMod(0.2, 120);
  Sound(sound_meteor_crash, 0, 0.7, 3);
  depth = worm.depth - 5;
  return true;
}

void Mine::DangerTouch(Player& player) { BlowOnThePlayer(*this, player); }

bool Mine::HitByMelee(Melee&) {
  destroyIn = 2;
  ignoreFor = 15;
  Sound(sound_hit, 0, 0.5);
  return true;
}

bool Mine::SolidContactBegins(Object& b) {
  if (!onRails) return true;
  if (ContactWeight(*this) > ContactWeight(b)) {
    ObjectPushOutFromPoint(b, *this, x, y, point_direction(x, y, b.x, b.y));
    return true;
  }
  if (subType != 1) return true;
  if (MineTurnAround(*this)) ObjectPushOutFromPoint(*this, b, x, y, direction);
  ignoreFor = 2;
  b.ignoreFor = 2;
  return true;
}

void Mine::SolidContactStruck(Object& by, double force) {
  if (force > 7) {
    scaleBump = 0.3;
    active = false;
    destroyIn = 3;
    by.active = false;
    by.destroyIn = 2;
  } else {
    by.depth = depth - 1;  // drawn just in front of the mine
  }
}
