#include "gameplay/world/rocks.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <string>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/effects/particles.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/melee.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/projectile.h"

namespace {

// A rock destroyed further than this below the view's bottom edge does not split, world units.
constexpr double kSplitBelowView = 128;
constexpr int kStaticRockTint = 6183497;  // red 73, green 90, blue 94
constexpr double kStaticRockTintAlpha = 0.6;
constexpr double kCoverShown = 0.1;  // the highlight shows above this coverAlpha

// How a rock of some size classes breaks: the debris and smoke rings (how far out their particles
// start), the crack's volume, and the two fragments: the class of the first (-1: none; the second is
// the next class), how far out along its heading each starts and its speed as a factor of the rock's,
// never below 1.5 a frame.
struct SplitRule {
  std::array<const char*, 2> classes;
  double debrisOut, smokeOut, volume;
  int firstFragment;
  double offset, spdFactor;
};
constexpr std::array<SplitRule, 3> kSplitRules = {{
    {{"ss", "sm"}, 20, 10, 0.2, -1, 0, 0},
    {{"mm", "ml"}, 60, 50, 0.7, 0, 80, 1.1},
    {{"l1", "l2"}, 30, 30, 0.5, 2, 50, 1.2},
}};
constexpr double kFragmentMinSpd = 1.5;

const SplitRule& SplitRuleOf(const std::string& cls) {
  for (const SplitRule& rule : kSplitRules)
    for (const char* c : rule.classes)
      if (cls == c) return rule;
  return kSplitRules[0];
}

}  // namespace

void Rock::Create() {
  Object::Create();
  ID = "rock";
  sprites = SpriteList({"sprite_rock_small_1", "sprite_nrock_small_2", "sprite_nrock_small_medium_1",
                        "sprite_nrock_medium_1", "sprite_nrock_medium_large_1", "sprite_nrock_large_1",
                        "sprite_nrock_large_2"});
  sprite_index = sprites[0];
  weight = 20;
  kbPower = 1;
  isFloating = true;
  canBeCover = true;
  canBeSplit = true;
  wallBounciness = 0.7;
  ignoreFor = 10;  // a new rock stays out of the collision pass for 10 frames
  charActItem = "none";
  actRadius = angleSpd = angleFix = angle = 0;
  colPriority = 1;
  keepInBounds = true;
  direction = 270;  // straight down, at speed 0 until something moves it
  PropSet(this, PROP_MAX_HP, 40);
}

void Rock::Destroy() {
  Object::Destroy();
  if (despawning || clearing) return;
  if (y > world().view.y + world().view.h + kSplitBelowView) return;
  if (canBeSplit && world().single<Game>() && GameIsRunning()) RockSplit(*this);
}

void Rock::EndStep() {
  kbDir = direction;  // knockback follows its heading
  Object::EndStep();
}

void Rock::DrawEnd() {
  if (coverAlpha > kCoverShown && !isStatic)
    draw_sprite_ext(sprite_find("sprite_ui_armor"), 0, x, y, image_xscale, image_yscale, image_angle, c_white,
                    coverAlpha);
}

void RockSplit(Rock& rock) {
  StatInc(STAT_ROCKS_DESTROYED);
  Random& r = world().random;
  const double d = r.irandom(360);
  // A class below 0 is taken as the first; past the end of the list (or without one) it is the smallest.
  const std::string cls = array_get_safe(rock.eValues, std::max(0.0, rock.param1), std::string("ss"));
  const SplitRule& rule = SplitRuleOf(cls);

  PartCircle(PartLayer::back, rock.x, rock.y, PART_DEBRIS, 4, rule.debrisOut);
  PartCircle(PartLayer::back, rock.x, rock.y, PART_SMOKE, 5, rule.smokeOut);
  Sound(sound_rock_crack, 0, rule.volume);
  if (rule.firstFragment < 0) return;

  const double spd = std::max(kFragmentMinSpd, rule.spdFactor * rock.spd);
  for (int k = 0; k < 2; k++) {
    const double heading = k == 0 ? d - 90 : d + 90;
    nRock* f = SpawnObject<nRock>(rock.x, rock.y);
    if (!f) continue;
    f->direction = heading;
    f->x += lengthdir_x(rule.offset, heading);
    f->y += lengthdir_y(rule.offset, heading);
    f->spd = spd;
    f->param1 = rule.firstFragment + k;
    ObjectSetup(*f);  // its class: weight, health, sprite, and a random angle and facing
    ObjectSyncDrawn(*f);
  }
}

void nRock::Create() {
  Rock::Create();
  eValues = {"ss", "sm", "mm", "ml", "l1", "l2"};
  colParticles = PART_DUST;
}

void HalfRock::Create() {
  Rock::Create();
  ID = "halfrock";
  ignoreFor = 60;
}

void RockRound::Create() {
  Rock::Create();
  sprites = SpriteList({"sprite_rock_round_1", "sprite_rock_round_2", "sprite_rock_round_3", "sprite_rock_round_4",
                        "sprite_rock_round_5", "sprite_rock_round_6"});
  sprite_index = sprites[0];
}

void StaticRock::Create() {
  Rock::Create();
  ID = "staticRock";
  colPriority = 0;
  isSolid = true;
  isStatic = true;
  canBeSplit = false;
  canBeCover = true;
  canBeDamaged = false;
  hitScaleBump = 0.1;
  keepInBounds = false;
  depth = 5;
  sprites = SpriteList({"sprite_static_rock_1", "sprite_static_rock_2", "sprite_static_rock_3"});
  sprite_index = sprites[0];
}

void StaticRock::Draw() {
  draw_self(*this);
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, kStaticRockTint,
                  kStaticRockTintAlpha);
}

void RockStatic::Create() {
  StaticRock::Create();
  keepInBounds = false;
  weight = 100;
  hitScaleBump = 0;  // melee strikes do not pop it
  canBeCover = true;
  // Pairs 11 to 14 hold the extra-large rocks that carry spider bots.
  sprites = SpriteList({"sprite_rock_static_s1", "sprite_rock_static_s2", "sprite_rock_static_s3",
                        "sprite_rock_static_m1", "sprite_rock_static_m2", "sprite_rock_static_m3",
                        "sprite_rock_static_m4", "sprite_rock_static_l1", "sprite_rock_static_l2",
                        "sprite_rock_static_l3", "sprite_rock_static_xl1", "sprite_rock_static_xl5",
                        "sprite_rock_static_xl4", "sprite_rock_static_xl6", "sprite_rock_static_xl3"});
  shadows = SpriteList({"sprite_rock_static_s1_shadow", "sprite_rock_static_s2_shadow",
                        "sprite_rock_static_s3_shadow", "sprite_rock_static_m1_shadow",
                        "sprite_rock_static_m2_shadow", "sprite_rock_static_m3_shadow",
                        "sprite_rock_static_m4_shadow", "sprite_rock_static_l1_shadow",
                        "sprite_rock_static_l2_shadow", "sprite_rock_static_l3_shadow",
                        "sprite_rock_static_xl1_shadow", "sprite_rock_static_xl5_shadow",
                        "sprite_rock_static_xl4_shadow", "sprite_rock_static_xl6_shadow",
                        "sprite_rock_static_xl3_shadow"});
  sprite_index = sprites[5];  // sprite_rock_static_m3 until set up
  shadowSprite = shadows[5];
  hooks.clear();
  depth = 5;
}

void GemRock::Create() {
  Rock::Create();
  ID = "gemRock";
  sprites = SpriteList({"sprite_gem_rock_1", "sprite_gem_rock_2", "sprite_gem_rock_3"});
  sprite_index = sprites[0];
  isGemSource = true;
  canBeCover = true;
  props[PROP_HP] = 50;  // health only: the rock's maximum stays 40
  hitsToGem = 2;
  hits = 0;
  value = 3 + world().random.irandom(to_int(Mod(3)));
  angleSpd = 0;
  weight = 30;
  ActSetup(*this, "idle", 512, "work", "meleeWeapon", 512);
}

// Bursts into the gems it still holds, spread evenly round from straight up; nothing when placed in the
// editor, despawned or cleared with the field. Its own: what hangs on it is not released.
void GemRock::Destroy() {
  if (inEdit || despawning || clearing) return;
  PartCircle(PartLayer::front, x, y, PART_GEM, 7, 15);
  const int gems = to_int(value);
  for (int i = 0; i < gems; i++) {
    DropGem(*this, 0.3, 90 + i * 360.0 / gems);
    if (i > 0) Sound(GemPickupSound(), 3 * i, world().random.choose({0.4, 0.6}), 0);
  }
}

void Wall::Create() {
  Object::Create();
  sprite_index = sprite_find("sprite_wall");
  keepInBounds = false;
  weight = 100;
  isStatic = true;
  param1 = 1;  // length in segments before set-up
}

void Wall::EndStep() {
  Object::EndStep();
  // The collision box: the segment stretched to the wall's length and doubled in height.
  image_xscale = scale;
  image_yscale = 2;
}

void Wall::Draw() {
  const int rock = sprite_find("sprite_rock_small_1");
  for (int i = 0; i < to_int(scale); i++) {
    const double d = 32 + kWallSegment * i;
    draw_sprite_ext(rock, 0, x + lengthdir_x(d, image_angle), y + lengthdir_y(d, image_angle), 1.5, 1.5,
                    image_angle + 45 * i, image_blend, image_alpha);
  }
}

void WallStatic::Create() {
  Wall::Create();
  sprite_index = sprite_find("sprite_wall_static");
  depth = 6;
}

void WallStatic::EndStep() {
  Wall::EndStep();
  image_angle = dir == 1 ? finalAngle : 180 + finalAngle;  // a mirrored wall runs the other way
}

void WallStatic::Draw() {
  for (int i = 0; i < to_int(scale); i++) {
    const double d = kWallStaticSegment * i;
    draw_sprite_ext(sprite_index, 0, x + lengthdir_x(d, image_angle), y + lengthdir_y(d, image_angle), 1, 1,
                    image_angle, image_blend, image_alpha);
  }
}

void WallGem::Create() {
  Object::Create();
  colPriority = 0;
  isSolid = true;
  isStatic = true;
  isGemSource = true;
  ID = "wallGem";
  hitsToGem = 2;
  hits = 0;
  value = world().random.choose({1, 2});
  depth = 6;
  ActSetup(*this, "idle", 512, "work", "meleeWeapon", 512);
  sprites = SpriteList({"sprite_wall_gem_1", "sprite_wall_gem_2", "sprite_wall_gem_3"});
  sprite_index = sprites[0];
}

void Gem::Create() {
  Object::Create();
  isPickup = true;
  isSolid = true;
  scale = 0;  // it grows in
  colPriority = 10;
  weight = 5;
  ID = "gem";
  const auto gems = SpriteList({"sprite_gem_1", "sprite_gem_2", "sprite_gem_3", "sprite_gem_4", "sprite_gem_5"});
  sprite_index = gems[size_t(world().random.irandom(int(gems.size()) - 1))];
  angleSpd = world().random.choose({0.5, 0.3, -0.5});
  depth = -99;
}

void Gem::EndStep() {
  Object::EndStep();
  // Grows in, and shrinks away once its removal is pending; 0.1 a frame whatever the time scale.
  scale = Reach(scale, destroyIn > 0 ? 0 : 1, 0.1);
  const Config* cfg = world().single<Config>();
  angleFix = 5 * (cfg ? cfg->sin01 : 0);
}

void Spikes::Create() {
  Object::Create();
  ID = "spikes";
  keepInBounds = false;
  isSolid = true;
  isStatic = true;
  isDanger = true;
  canBeDamaged = false;
  sprites = SpriteList({"sprite_spikes_1", "sprite_spikes_2", "sprite_spikes_3"});
  sprite_index = sprites[0];
}

void Spikes::Draw() {
  depth = 5;
  draw_self(*this);
}

// ---- What shots, melee tools, the player and the dangers' touch do to them ----

namespace {

template <class Source>
void CountGemStrike(Source& src, double amount, double dir) {
  src.hits += amount;
  if (src.hits >= src.hitsToGem && src.value > 0) {
    src.value -= 1;
    src.hits = 0;
    DropGem(src, 1, dir);
  }
}

// A melee tool mining a gem rock or vein: sparks where it bites, the strike counted by the tool's damage,
// and a source with no gems left bursts and goes.
void MineGemSource(const Melee& tool, Object& src) {
  ScreenShake(15);
  const double toSrc = point_direction(tool.tipx, tool.tipy, src.x, src.y);
  const double px = tool.tipx + lengthdir_x(32, toSrc), py = tool.tipy + lengthdir_y(32, toSrc);
  PartCircle(PartLayer::front, px, py, PART_SPARK, 5, 10);
  PartCircle(PartLayer::front, px, py, PART_SPARK_SMALL, 6);
  PartCircle(PartLayer::front, px, py, PART_DUST, 3, 20);
  SoundPlay(sound_mining, 1);
  src.GemStrike(tool.dmg, src.image_angle);
  if (src.value == 0) {
    PartCircle(PartLayer::front, src.x, src.y, PART_SPARK, 5, 20);
    src.scaleBump = 0.3;
    ObjectDestroy(src, 5);
  }
}

}  // namespace

bool Rock::HitByProjectile(Object& striker, double k, double damage) {
  const auto* shot = KindCast<Projectile>(&striker);
  if (shot && shot->isExplosive) ObjectDamage(*this, damage);
  angleSpd += world().random.choose({0.5, 1.0, -0.5, -1.0}) * k;
  return true;
}

bool Rock::HitByMelee(Melee& tool) {
  Sound(sound_hit, 0, 0.5);
  ObjectDamage(*this, tool.dmg);
  PartCircle(PartLayer::back, tool.tipx, tool.tipy, PART_DEBRIS, 4, 60);
  PartCircle(PartLayer::back, tool.tipx, tool.tipy, PART_SMOKE, 5, 50);
  return true;
}

bool StaticRock::HitByMelee(Melee&) { return false; }

bool GemRock::HitByProjectile(Object&, double, double) {
  GemStrike(1, 90);
  return true;
}

bool GemRock::HitByMelee(Melee& tool) {
  MineGemSource(tool, *this);
  return true;
}

void GemRock::GemStrike(double amount, double dir) { CountGemStrike(*this, amount, dir); }

void GemRock::DeathEffects() {
  StatInc(STAT_GEM_ROCKS);
  destroyIn = 10;
  scaleBump = 0.2;
}

bool WallGem::HitByMelee(Melee& tool) {
  MineGemSource(tool, *this);
  return true;
}

void WallGem::GemStrike(double amount, double dir) { CountGemStrike(*this, amount, dir); }

bool Gem::HitByProjectile(Object& striker, double, double) {
  Kb(*this, point_direction(striker.x, striker.y, x, y), 15, 5);
  angleSpd = world().random.choose({5.0, -5.0});
  return false;
}

bool Gem::HitByMelee(Melee& tool) {
  Kb(*this, point_direction(tool.tipx, tool.tipy, x, y), 10, 10);
  Roll(*this, 360, 10);
  SoundPlay(sound_gem);
  return true;
}

bool Gem::CharInteraction(Character& c) {
  StatChange(STAT_GEMS, 1);
  StatChange(STAT_GEMS_COLLECTED, 1);
  GameUpdateStrings();
  if (auto* p = KindCast<Player>(&c)) p->gemBump = 0.3;
  EmotionSet(c, EYES_DEFAULT, MOUTH_PICKUP, 40);
  Sound(GemPickupSound(), 0, 1, 0);
  if (std::fmod(Stat(STAT_GEMS), 5) == 0)
    Sound(world().random.choose({sound_gem_milestone_1, sound_gem_milestone_2}), 10);
  PartCircle(PartLayer::front, x, y, PART_SPARK_SMALL, 7, 5);
  PartCircle(PartLayer::front, x, y, PART_GEM, 6, 15);
  // It spins away while shrinking; the running destroyIn keeps later passes off it.
  destroyIn = 10;
  depth = -9999;
  scaleBump = 0.5;
  angle = 10;
  angleSpd = -2;
  spd = 0;
  return true;
}

void Spikes::DangerTouch(Player& player) {
  scaleBump = 0.1;
  ignoreFor = kSlowDangerIgnore;
  ObjectDamage(player, 1);
}

// The head slides along the wall: pushed out along the wall's normal on the player's side, from where the
// player's line of motion meets the wall's line.
bool Wall::PlayerContact(Player& player) {
  const double w = image_angle;
  const Vec2 p = LineGetIntersect(x, y, w, player.x, player.y, player.speedDir);
  if (std::isnan(p.x) || std::isnan(p.y)) {
    Log("Wall angle: " + LogText(w));
    return true;
  }
  // On the wall's line the player is on neither side, and the push goes along the wall.
  const bool onLine = point_distance(p.x, p.y, player.x, player.y) < 1e-9;
  const double toPlayer = point_direction(p.x, p.y, player.x, player.y);
  if (savedDirReset == 0) {
    savedDir = toPlayer;
    savedDirReset = 30;
  }
  const double diff = onLine ? 0 : angle_difference(toPlayer, w);
  Log("Difference: " + LogText(diff) + " speed diff: " + LogText(angle_difference(savedDir, w)));
  savedDir = w + 90 * sign(diff);
  if (Hitbox* head = world().get<Hitbox>(player.hitbox)) ObjectPushOutFromPoint(*head, *this, p.x, p.y, savedDir);
  return true;
}

void Wall::PushesOutFrom(double px, double py, double dir) {
  xPush = px;
  yPush = py;
  aPush = dir;
}
