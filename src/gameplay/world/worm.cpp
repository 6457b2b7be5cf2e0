#include "gameplay/world/worm.h"

#include <algorithm>
#include <cmath>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/meteors_mines.h"
#include "interface/game_button.h"

namespace {

// The head is drawn this far below the line; the fangs stand this far out from the head's centre.
constexpr double kHeadBelow = 220;
constexpr double kFangReach = 270;
// Eaten: what lies lower than this above the line.
constexpr double kEatAbove = 80;

double ViewBottom() { return world().view.y + world().view.h; }

// The grinding loop counts as playing only while no fade-out is planned, so a worm that comes back into
// view calls off a fade it started on leaving.
bool GrindPlaying() {
  const Sfx* loop = MixerLoopBySfxId(sound_rock_grind);
  return loop && loop->endIn == 0 && loop->stopIn == 0;
}

// The item in a character's hands: pinned to its holder, not a world object that falls behind.
bool InHands(const Object& o) {
  const Character* holder = world().get<Character>(o.owner);
  return holder && holder->weapon == o.handle();
}

}  // namespace

void Worm::Create() {
  Object::Create();
  ID = "worm";
  scale = 1;
  spd = 0.5;
  PropSet(this, PROP_MAX_HP, 5000);
  charActItem = "weapon";
  charActState = "combat";
  actRadius = 256;
  weight = 100;
  ignoreFor = 0;
  canBeKnocked = false;
  canBeRemoved = false;
  keepInBounds = false;
  depth = -999;
  xOff = 0;
  yOff = 512;
  xSpd = 0;
  StateSetup("enter");
}

void Worm::Step() {
  if (delay > 0) {
    delay -= 1;
    return;
  }
  const Game& g = the<Game>();
  const Config& cfg = the<Config>();
  const double s = g.spd;
  const double xStart = x;

  if (State("enter")) {
    if (playSound) {
      Sound(sound_worm_roar, 10, 1);
      playSound = false;
    }
    // From 512 toward -256 below a fixed height: the line rises from about 235 to -456.
    yOff += (-256 - yOff) * 0.1;
    y = -200 + yOff;
    x = g.width / 2;
    spdMod = 0.5;
    spdModEnd = 300;
    fangAngle = 20 + 5 * cfg.sin005;
    if (stateTime > 120) StateSet("idle");
  } else if (!State("wait")) {
    x = g.width / 2 + xOff;
    if (distToPlayer < maxDist) {
      y -= spd * s * spdMod * std::max(g.difficulty, 1);
    } else {
      y += (yPlayer + maxDist - y) * 0.05;
    }
    const bool inView = y <= ViewBottom();
    if (!inView && lineInView) MixerStopLoopBySfxId(sound_rock_grind, 60);
    if (inView && !GrindPlaying()) SoundLoop(sound_rock_grind, 0, 1);
    lineInView = inView;
  }

  // Without a player it keeps its last figures.
  if (const Player* p = PlayerGet()) {
    if (!p->dead) {
      yPlayer = p->y;
      distToPlayer = std::fabs(p->y - y);
    }
    dir = sign(p->x - x);
  }

  if (world().first<GameButton>()) spdMod = 0;

  if (spdModEnd > 0) {
    spdModEnd -= 1;
  } else {
    spdMod = Reach(spdMod, 1, 0.01);
  }

  // The lurch toward the player's side, with a thump on arrival. A player straight above (dir 0) is on
  // neither side: no thump, or the view would shake every step while the player stands on the centre.
  const double side = sideSwing * dir;
  xOff = Reach(xOff, side, xSpd);
  if (dir != 0 && xOff == side) {
    ScreenShake(5, 10);
    xOff -= dir;
    xSpd = 0;
    sideSwingDelay = 60;
  } else if (sideSwingDelay > 0) {
    sideSwingDelay -= 1;
  } else {
    xSpd = Reach(xSpd, 0.5, 0.01);
  }

  if (playerInZone) {
    fangAngle = Reach(fangAngle, 25, 1);
    if (fangAngle == 25) fangAngle = -30;  // the clack
  } else {
    fangAngle = Reach(fangAngle, 5 * cfg.sin005, 1);
  }

  if (const Object* t = world().get<Object>(target)) {
    angle = Reach(angle, clampd(point_direction(x, y, t->x, t->y) - 90, -10, 10), 0.25);
  } else {
    angle = cfg.sin005;
  }

  double px = xStart, py = y;
  for (WormPart& part : parts) {
    part.x = px;
    part.y = py + (part.index == 0 ? 200 : 360) + (part.index % 2 == 1 ? 5 * cfg.sin005 : 0);
    px = part.x;
    py = part.y;
  }
}

void Worm::EndStep() {
  const double pace = spd;
  spd = 0;
  Object::EndStep();
  spd = pace;
}

void Worm::Draw() {
  static const SpriteRef headSprite("sprite_worm_head"), bodySprite("sprite_worm_body");
  static const SpriteRef fangLeftSprite("sprite_worm_fang_left"), fangRightSprite("sprite_worm_fang_right");
  const int head = headSprite.id(), body = bodySprite.id();
  const int fangLeft = fangLeftSprite.id(), fangRight = fangRightSprite.id();
  const double hy = y + kHeadBelow;
  draw_sprite_ext(fangLeft, 0, x + lengthdir_x(kFangReach, angle + 120), hy + lengthdir_y(kFangReach, angle + 120),
                  scale, scale, angle + fangAngle, c_white, 1);
  draw_sprite_ext(fangRight, 0, x + lengthdir_x(kFangReach, angle + 60), hy + lengthdir_y(kFangReach, angle + 60),
                  scale, scale, angle - fangAngle, c_white, 1);
  const double bottom = ViewBottom();
  for (const WormPart& part : parts)
    if (part.y < bottom + 128) draw_sprite_ext(body, 0, part.x, part.y + kHeadBelow, scale, scale, 0, c_white, 1);
  draw_sprite_ext(head, 0, x, hy, scale, scale, angle, c_white, 1);
}

Worm* WormStart() {
  // 1024 below the set base line, which is 0 while the new player stands at -1024.
  Worm* w = world().create<Worm>(the<Game>().width / 2, gy(-1024));
  if (w) w->delay = 60;
  return w;
}

void DangerSpdMod(double mod, double frames) {
  world().with<Worm>([&](Worm& w) {
    w.spdMod = mod;
    w.spdModEnd = frames;
  });
}

void WormEat(Worm& worm) {
  if (!(worm.y < ViewBottom())) return;
  world().with<Object>([&](Object& o) {
    if (&o == &worm || o.isPlayer || InHands(o)) return;
    if (o.ignoreFor != 0 || o.destroyIn != 0 || o.dead || !(o.y > worm.y - kEatAbove)) return;
    o.hitByWorm = true;
    if (o.EatenByWorm(worm)) return;
    if (o.isProjectile) {
      Sound(sound_hit, 0, 0.2);
      o.depth = worm.depth - 5;
      o.destroyIn = world().random.choose({10, 5});
    } else {
      Sound(sound_hit, 0, 0.3);
      o.destroyIn = 5;
      ScreenShake(10);
    }
  });
}

void WormBite(Worm& worm, Player& player) {
  if (!(worm.y < player.y) || worm.ignoreFor != 0) return;
  Random& r = world().random;
  const int up = r.irandom(10);
  const int down = r.irandom(10);
  Kb(player, 90 + up - down, 20, 10, 10);
  Roll(player, 360, -8 * player.dir);
  ScreenShake(25);
  EmotionSet(player, EYES_STRAIN, MOUTH_HIT, 20);
  if (the<Game>().difficulty > 0) ObjectDamage(player, 1);
  worm.ignoreFor = 10;
  Sound(sound_hit, 0, 0.5);
  DangerSpdMod(0.5, 120);
}
