/*
 * Runs a nest and the creature that leaps from it onto the player's head. The nest makes a rock
 * and a hugger, keeps them by handle, and hands its target to the hugger once armed. The hugger
 * then goes from "idle" through "armed" and "attack" to "hooked" when it touches the player, and
 * LetGo brings it to "end". While `attached` is set, the nest places and draws it; afterwards it
 * draws itself. Its body is a chain of angles led by link 0, which Step sets and the other links
 * follow.
 */
#include "gameplay/enemies/hugger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/rocks.h"

namespace {

constexpr double kLookLimit = 15;   // degrees the head turns toward the target
constexpr double kLeapLine = 30;    // degrees off its facing within which it leaps
constexpr double kTense = 10;       // units of state time it tenses before the leap
constexpr double kLeapSpd = 15, kFlySpd = 10;
constexpr double kHugArm = 64;      // its centre from the player's head point while it clings
constexpr double kLetGoFrames = 120;

// Links 4 down to 1 each turn toward the link before, the farther ones more slowly.
void EaseLinks(Hugger& h, double s) {
  // With s at 1, link 1 turns up to 0.95 degrees a step and link 4 up to 0.8. Counting down makes
  // each link follow where its neighbour stood before this step, so a turn travels along the body.
  for (int i = 4; i >= 1; i--) h.angles[size_t(i)] = ReachAngle(h.angles[size_t(i)], h.angles[size_t(i - 1)], (1 - 0.05 * i) * s);
}

}  // namespace

void HuggerUpdateAngles(Hugger& h, double angle) {
  h.angles[0] = angle;
  // Runs from the far end so that no value is copied twice. From all zeros, an angle of 10 gives
  // 10, 10, 0, 0, 0, and 20 next gives 20, 20, 10, 0, 0: the tail lags behind the head.
  for (size_t i = h.angles.size() - 1; i >= 1; i--) h.angles[i] = h.angles[i - 1];
}

// ---- Nest ----------------------------------------------------------------------------------------

void HuggerNest::Create() {
  Enemy::Create();
  ID = "alienNest";
  actRadius = 512;
  actState = "armed";
  isStatic = true;
  sprite_index = sprite_find("sprite_alien_nest_base");
  if (Rock* r = world().create<Rock>(x, y)) {
    r->sprite_index = sprite_find("sprite_rock_large_round_6");
    r->isPart = true;
    r->depth = depth + 1;  // behind the nest
    rock = r->handle();
    HookObjectTo(*this, r);  // a base rock offers no slot: both stay where they were made
  }
  if (Hugger* h = world().create<Hugger>(x, y)) {
    h->nest = handle();
    h->isPart = true;
    h->depth = depth - 10;
    hugger = h->handle();
  }
  hasEgg = true;
  huggerOff = 0;
  squishScale = 0.02;
  aimDiff = 0;
  hugRange = 30;
}

void HuggerNest::Step() {
  if (State("idle")) {
    squish = the<Config>().sin005;
  } else if (State("armed")) {
    if (Hugger* h = world().get<Hugger>(hugger)) {
      // The hugger's own actRadius stays 0 from Enemy::Create, so it is not engaged by itself and
      // relies on this target to leave "idle".
      h->target = target;
      h->legScale = Reach(h->legScale, 1, 0.05);
    }
    // Its own aim never moves off 0, so it is done at once.
    if (aimDiff < hugRange) StateSet("end");
  }
}

void HuggerNest::Draw() {
  draw_sprite_ext(sprite_find("sprite_alien_nest_back"), 0, x, y, image_xscale, image_yscale, image_angle, image_blend,
                  image_alpha);
  Hugger* h = world().get<Hugger>(hugger);
  if (hasEgg && h && h->attached) {
    // Drawn between the nest's back and its base, so it appears to sit inside. Its position is set
    // here too, and its step aims from that point.
    h->x = x + lengthdir_x(huggerOff, angle + 90);
    h->y = y + lengthdir_y(huggerOff, angle + 90);
    h->DrawUser();
  }
  draw_sprite_ext(sprite_find("sprite_alien_nest_base"), 0, x, y, image_xscale, image_yscale, image_angle, image_blend,
                  image_alpha);
  draw_sprite_ext(sprite_find("sprite_alien_nest_body"), 0, x, y, image_xscale, image_yscale, image_angle, image_blend,
                  image_alpha);
}

void HuggerNest::Destroy() {
  Object::Destroy();
  if (inEdit) {
    world().destroy(rock);
    world().destroy(hugger);
    return;
  }
  // In play the rock is left standing. A hugger that has already leapt cleared this handle on its
  // way out, so losing the nest does not shake it off.
  if (Hugger* h = world().get<Hugger>(hugger)) {
    h->nest = noone;
    if (h->attached) h->LetGo();
  }
  hugger = noone;
}

// ---- Hugger --------------------------------------------------------------------------------------

void Hugger::Create() {
  Enemy::Create();
  ID = "alienNest";
  attached = true;
  legScale = 0.8;
  legSprite = sprite_find("sprite_hugger_legs");
  drawBody = drawFeet = false;
  nest = noone;
  angles.fill(angle);
  customHook = true;
  hx = hy = 0;
  hugTime = 180;
  aimDiff = lookAngle = targetLookAngle = aimAngle = 0;
  sprite_index = sprite_find("sprite_hugger_head");
}

void Hugger::Step() {
  const double s = GameSpd();
  aimAngle = image_angle + 90;
  Player* player = PlayerGet();

  if (State("idle")) {
    if (const Object* t = world().get<Object>(target)) {
      // Signed offset from its facing, which is 90 degrees on from the image angle. Unturned, with
      // the target at 130, it is 40: the head turns only 15, at 0.75 a step, and no leap follows
      // until the offset is under 30.
      aimDiff = angle_difference(point_direction(x, y, t->x, t->y), aimAngle);
      targetLookAngle = std::clamp(aimDiff, -kLookLimit, kLookLimit);
      lookAngle = Reach(lookAngle, targetLookAngle, 0.75);
      // Without its nest (gone before it left) it turns by its own angle.
      const Object* n = world().get<Object>(nest);
      HuggerUpdateAngles(*this, (n ? n->image_angle : image_angle) + lookAngle);
      if (std::fabs(aimDiff) < kLeapLine) StateSet("armed");
    }
  } else if (State("armed")) {
    legScale = Reach(legScale, 1, 0.05);
    direction = angle + 90;
    if (stateTime > kTense) {
      StateSet("attack");
      spd = kLeapSpd;
    }
  } else if (State("attack")) {
    if (stateTime > 2) drawBody = true;
    if (stateTime == 4) {
      drawFeet = true;
      depth = -30;
    }
    if (stateTime > 6 && player) {
      // Until now it flew straight out along its facing. From here it bends toward the player's
      // head by 1 degree a step at normal speed, while slowing from 15 to 10.
      direction = ReachAngle(direction, point_direction(x, y, player->hx, player->hy), 1 * s);
      angle = direction - 90;
      angles[0] = angle;
      spd = Reach(spd, kFlySpd, 1 * s);
      EaseLinks(*this, s);
      if (stateTime == 7) {
        attached = false;
        if (auto* n = world().get<HuggerNest>(nest)) n->hugger = noone;
      }
    }
  } else if (State("hooked")) {
    if (hook && player && hookedTo == player->handle()) {
      legSprite = sprite_find("sprite_hugger_legs_cling");
      hook->objAngle = 75;
      hook->length = kHugArm;
      hook->angle = 45;
      // Places it diagonally above the face: with the player upright the angle is 45 facing right
      // and 135 facing left, about 45 across and 45 up from the head point.
      const double a = player->dir == 1 ? player->angle + 45 : player->angle - 45 + 180;
      x = player->hx + lengthdir_x(kHugArm, a);
      y = player->hy + lengthdir_y(kHugArm, a);
      hx = player->hx;
      hy = player->hy;
      depth = player->depth + hook->depth;
      const bool turned = dir != player->dir;
      dir = player->dir;
      angles[0] = -0.75 * player->headAngle + 75 * dir;
      // Facing the other way moves link 0 by 150 degrees, which easing would take over 150 steps
      // to follow. The links are set afresh instead: from -75 they become -37.5, -18.75 and so on.
      if (turned)
        for (size_t i = 1; i < angles.size(); i++) angles[i] = angles[i - 1] / 2;
      EaseLinks(*this, s);
      // Only steps in which the player moves count, so standing still does not shorten the hug.
      if (player->xSpd != 0 || player->ySpd != 0) hugTime -= 1;
      if (hugTime <= 0) {
        EmotionSet(*player, EYES_HUG, MOUTH_HUG, 180);
        FacepaintSet(*player, sprite_find("sprite_facepaint_hugger"), 300);
        EquipById(*player, "itemHandsDown");
        LetGo();
      }
    }
  } else if (State("end")) {
    // The shrink from full size to 0 would take 200 steps; the max keeps it from turning negative.
    if (stateTime > 60 && scale > 0) scale = std::max(0.0, scale - 0.005);
    HuggerUpdateAngles(*this, angle);
  }
}

void Hugger::LetGo() {
  // Reached from the hooked step and from the nest's Destroy. Clearing `attached` hands the
  // drawing over to its own Draw, which matters when the nest is going.
  attached = false;
  nest = noone;
  Kb(*this, dir == 1 ? 20 : 110, 10, 600);
  Roll(*this, 1800, -5 * dir);
  depth = -10;
  spd = 0;
  destroyIn = kLetGoFrames;
  legSprite = sprite_find("sprite_hugger_legs_dangle");
  ObjectUnhook(*this);
  active = false;
  // PlayerContact hooks only in "attack", so a hugger that has let go cannot catch the player
  // again while it falls away.
  StateSet("end");
}

void Hugger::DrawUser() {
  const double w = the<Config>().sin005;
  const double sx = image_xscale, sy = image_yscale;
  // The sway is added only in drawing and never stored, so it does not build up in the chain; the
  // legs swing twice as far as the head.
  draw_sprite_ext(legSprite, 0, x, y, sx * legScale, sy * legScale, angles[0] + 2 * w, image_blend, image_alpha);
  draw_sprite_ext(sprite_find("sprite_hugger_head"), 0, x, y, sx, sy, angles[1] + w, image_blend, image_alpha);
  draw_sprite_ext(sprite_find("sprite_hugger_body1"), 0, x, y, sx, sy, angles[2], image_blend, image_alpha);
  if (drawBody) draw_sprite_ext(sprite_find("sprite_hugger_body2"), 0, x, y, sx, sy, angles[3], image_blend, image_alpha);
  if (drawFeet) draw_sprite_ext(sprite_find("sprite_hugger_feet"), 0, x, y, sx, sy, angles[4], image_blend, image_alpha);
}

void Hugger::Draw() {
  if (!attached) DrawUser();
}

void Hugger::DrawEnd() {
  // How long it still clings, for whoever tests a set in the editor.
  if (GameState("test")) draw_text(x, y, std::to_string(int(hugTime)));
}

bool Hugger::PlayerContact(Player& player) {
  if (hookedTo == noone && State("attack")) {
    EquipById(player, "itemEmptyHands");
    StateSet("hooked");
    HookObjectTo(*this, &player);
  }
  return true;
}
