#include "gameplay/player/player.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/keys.h"
#include "foundation/mixer.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/effects/flash.h"
#include "gameplay/effects/particles.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/item_records.h"
#include "gameplay/player/character_draw.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player_controls.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/worm.h"

namespace {

constexpr double kSpawnLineAbove = 2880;  // the spawn line runs this far above the player
constexpr double kDistPerStat = 200;      // world units of climb per unit of the "dist" statistic
constexpr double kBoostAfter = 100;       // dash frames before the boost lights
constexpr double kShieldRadius = 150;
constexpr int kShieldColour = 0xFFFF00;  // cyan

// Dust off the wall being ground along, every third frame of a grind at full vertical speed.
void GrindDust(Player& p, double xDust, double direction) {
  if (p.wallGrindTime > 0 && std::fmod(p.wallGrindTime, 3) == 0 && p.ySpd != 0 && p.ySpd == p.tySpd)
    PartRange(PartLayer::back, xDust, p.y, PART_THRUSTER, direction, 45, 4, 5);
  if (p.wallGrindTime > 10) p.timeAtMaxSpeed = 0;
}

void WallPressed(Player& p, double edge, double side) {
  p.x = edge;
  p.atTheWall = side;
  p.wallGrindTime += 1;
  if (p.wallGrindTime > 60) p.ySpd *= 0.85;
}

}  // namespace

void Player::Damaged(double amount, Object* source) {
  PlayerGotDamaged(*this, amount, source);
  if (source && source->alive() && source->charStateOnHit != "none" && !State(source->charStateOnHit))
    ActSetup(*source, "combat", 350, source->charStateOnHit, "weapon");
}

void Player::HitHarmlessly() { PlayerGotDamaged(*this, 0); }

void Player::LostLastArmor() {
  GameFreeze(kHitStop);
  DropHat(*this);
}

void Player::DeathEffects() { PlayerDie(*this); }

void Player::Create() {
  Object::Create();
  ID = "player";
  depth = -20;
  isPlayer = true;
  colPriority = 10;
  weight = 5;
  kbSpdDeccel = 0.5;
  PropSet(this, PROP_MAX_HP, 3);  // notifies, so health fills to 3 too
  PropSet(this, PROP_DAMAGE, 1);
  buffs.clear();
  maxBuffs = 3;
  jetpack = std::dynamic_pointer_cast<JetData>(ItemById("jetpackDefault"));
  char_ = std::dynamic_pointer_cast<CharData>(ItemById("pig"));
  moveDir = 0;
  bodyWiggle = 1;
  keepInBounds = false;

  if (Object* hb = world().create<Hitbox>(x, y)) {
    hb->sprite_index = sprite_find("sprite_player_mask");
    hb->owner = handle();
    hb->depth = -9999;
    hb->scale = 1.1;
    ObjectSyncDrawn(*hb);
    hitbox = hb->handle();
  }
  if (TrackBall* t = world().create<TrackBall>(x, y)) {
    t->owner = handle();
    tracker = t->handle();
  }

  StateSetup("idle", [this](StateMachine&, const StateValue& now, const StateValue& prev) {
    PlayerStateChanged(*this, now, prev);
  });
  hooks.push_back(std::make_shared<Hook>("alienNest", 32, 0, -1, 0));
  EquipById(*this, IsEditMode() ? idleItem : "itemPhone");
}

void Player::Destroy() {
  Object::Destroy();
  const Handle self = handle();
  world().with<Object>([self](Object& o) {
    if (o.target == self) o.target = noone;
  });
  world().destroy(hitbox);
  world().destroy(weapon);
  world().destroy(tracker);
}

void Player::BeginStep() {
  // 1. A turn waits while the character rolls.
  if (roll == 0 && nextDir != 0) {
    dir = nextDir;
    nextDir = 0;
    timeSinceDir = 0;
  } else {
    timeSinceDir += 1;
  }

  // 2, 3. Controls, the spawn line and the run's distance; off the run, the camera looks a little below.
  if (GameIsRunning()) {
    PlayerControls(*this, scheme, device);
    if (!isDummy) {
      Game& g = the<Game>();
      g.yGame = std::min(y - kSpawnLineAbove, g.yGame);
      const double d = std::max(g.dist, std::round(std::fabs(y - g.yStart)));
      if (d != g.dist) {
        g.dist = d;
        StatSet(STAT_DIST, std::round(d / kDistPerStat));
        GameUpdateStrings();
      }
    }
  } else if (TrackBall* t = world().get<TrackBall>(tracker)) {
    t->tx = x;
    t->ty = y + 100;
  }

  // 4. Head point and hitbox.
  PlayerHitboxUpdate(*this);

  // 5. Shift slows the whole game to 20 frames a second.
  world().roomSpeed = InputKeyCheck(vk_shift) ? 20 : 60;
}

void Player::EndStep() {
  const double s = GameSpd();
  // 1. A hit-stop holds the whole end step (the character cards keep moving).
  if (s == 0 && !isDummy) return;

  // 2.
  if (angle > 360) angle = 0;
  finalAngle = angle + roll;

  // 3. Jet particles, paced by the scaled life time: one a frame while boosting, every second frame otherwise.
  if (jetpack && jetpack->hasTrail && lifeTime > nextSmoke && !dead) {
    if (timeAtMaxSpeed > kBoostAfter) {
      jetBoostActive = true;
      Part(PART_JET_FLAME, xJet, yJet, PartLayer::back);
      Part(PART_JET_CORE, xJet, yJet, PartLayer::backTop);
      nextSmoke += 1;
    } else {
      jetBoostActive = false;
      Part(PART_JET_SMOKE, xJet, yJet, PartLayer::back);
      nextSmoke += 2;
    }
  }

  // 4. The nozzle.
  jetDrawAngle = (finalAngle + bodyAngle) * 1.5 + Sin01() * 5;
  xJet = x + lengthdir_x(70, jetDrawAngle - 90 - 50 * dir);
  yJet = y + lengthdir_y(70, jetDrawAngle - 90 - 50 * dir);

  // 5. Face timers.
  CharFaceUpdate(*this);

  // 6. The queued switch fires once, on the frame its delay runs out; a drink in hand is drunk first.
  CharNextItemUpdate(*this);

  // 7.
  Object::EndStep();

  // 8. Bounds: never below world line 0; clamped to the sides, grinding along them.
  if (!isDummy) {
    if (y > 0) y = 0;
    if (x <= gbLeft) {
      GrindDust(*this, x - 20, 290);
      WallPressed(*this, gbLeft, -1);
    } else if (x >= gbRight) {
      GrindDust(*this, x + 20, 250);
      WallPressed(*this, gbRight, 1);
    } else {
      atTheWall = 0;
      wallGrindTime = 0;
    }
  }

  // 9. Real frames, whatever the time scale.
  if (shieldTimer > 0) shieldTimer -= 1;
  if (shieldCooldown > 0) shieldCooldown -= 1;
  if (zoneItemSwitchDelay > 0) zoneItemSwitchDelay -= 1;

  // 10, 11.
  realSpdDist = point_distance(xprevious, yprevious, x, y);
  if (Weapon* held = world().get<Weapon>(weapon)) WeaponUpdate(*this, *held);
}

void Player::Draw() {
  // 1-9. The character with its face, hat and held item.
  const int jet = jetpack ? sprite_find(jetpack->sprite) : -1;
  fHeadAngle = CharDraw(*this, {.hx = hx,
                                .hy = hy,
                                .legAngle = legAngle,
                                .jetDrawAngle = jetDrawAngle,
                                .jetSprite = jet,
                                .blend = FlashUpdate(*this, isPaused)});

  // 10. Shield.
  shieldScale = Reach(shieldScale, shieldTimer > 0 ? 1 : 0, 0.05);
  if (shieldTimer > 0) {
    world().draw.Circle(x, y, kShieldRadius * shieldScale, kShieldColour, 0.3, false);
    world().draw.Circle(x, y, kShieldRadius * shieldScale, kShieldColour, 1, true);
  }
}

void PlayerStateChanged(Player& p, const StateValue& now, const StateValue&) {
  if (now == "combat") {
    if (p.shieldTimer == 0 && p.shieldCooldown == 0 && PlayerHasBuff(&p, BUFF_SHIELD)) {
      p.shieldTimer = 120;
      p.shieldCooldown = 600;
    }
  } else if (now == "work") {
    EquipById(p, p.workItem);
  }
}

namespace {
std::string CharacterSetting() {
  const nlohmann::json v = CfgGet("char-1", "pig");
  return v.is_string() ? v.get<std::string>() : "pig";
}
}  // namespace

void SpawnPlayer(double x, double y) {
  // 1, 2. The stick takes the saved type and size; the jet idles.
  StickApplySettings();
  SoundPlay(sound_stick_release);
  SoundLoop(sound_jet_idle, 0, 0.5);

  // 3, 4. The run's fields on the game object.
  Game& g = the<Game>();
  g.bannerTimeOut = 480;
  g.bannerAlpha = 1;
  g.shopsSpawned = 0;
  g.dist = 0;
  g.difficulty = 0;
  g.yStart = y;
  g.yPlanet = -1024.0 * world().random.irandom(10);
  g.yBg = -1024;
  GameUpdateStrings();

  // 5. The player, followed through its look-ahead point.
  Player* p = world().create<Player>(x, y);
  if (!p) return;
  if (Camera* cam = world().single<Camera>()) cam->track = CameraTrack(p->tracker);
  CharSet(*p, CharacterSetting());

  // 6, 7.
  if (!GameState(GAME_TEST)) {
    MusicStart();
    WormStart();
    GameAddOffset(2560);
  }
  const Config* cfg = world().single<Config>();
  GameUpdateDifficulty(cfg && cfg->record ? 4 : 0);
}
