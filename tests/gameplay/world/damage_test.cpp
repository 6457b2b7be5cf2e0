/*
 * Checks what a hit does to players, enemies, rocks and gem sources, from the knock and flash up
 * to death and the saved result of a run. ObjectWasHit takes a player's shield, armor and hat into
 * account, whereas ObjectDamage goes straight to health; shots on other objects go through
 * ObjectHitByProjectile and tool strikes through MeleeHitsObject. DamageTest builds the targets
 * and shots, and MeleeTest adds a tool caught in mid-swing. Game speed, queued sounds and
 * statistics are shared by the rows of a table, so the loops clear whichever of them they go on to
 * check.
 */
#include "gameplay/world/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/camera.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/enemies/hive.h"
#include "gameplay/enemies/slime.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/melee.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/projectile.h"
#include "gameplay/world/rocks.h"
#include "gameplay/world/worm.h"
#include "support/world_fixture.h"

namespace {

constexpr int kHitRed = 3490763;

class DamageTest : public WorldObjectTest {
 protected:
  // A floating rock of 40 health.
  nRock* Rock() {
    auto* r = Ready<nRock>(600, 400);
    PropSet(r, PROP_MAX_HP, 40);
    return r;
  }
  Player* NewPlayer(double health = 3) {
    // The maximum is set first and the health written straight into props afterwards, so that a
    // lower start, such as the 1 used for the death tests, stands.
    auto* p = Ready<Player>(600, 400);
    PropSet(p, PROP_MAX_HP, 3);
    p->props[PROP_HP] = health;
    p->weight = 5;
    return p;
  }
  // An enemy bullet heading right at the target, dealing `damage`.
  Projectile* Shot(const Object& target, double damage = 1) {
    // Starting 40 to the left with heading 0, the shot's own direction and the line from shot to
    // target are both 0, which is why the knock checks below expect 0.
    auto* s = Ready<Projectile>(target.x - 40, target.y);
    s->direction = 0;
    s->props[PROP_DAMAGE] = damage;
    return s;
  }
  std::vector<int> Queued() {
    std::vector<int> ids;
    // Entries can be empty, so each is tested before its id is read.
    for (const auto& s : the<Mixer>().sfx)
      if (s) ids.push_back(s->id);
    return ids;
  }
  bool WasQueued(int id) {
    const auto q = Queued();
    return std::find(q.begin(), q.end(), id) != q.end();
  }
  void ResetTimeScale() {
    // A hit leaves the game stopped and a death leaves it slowing down; without this, HitStopped
    // could report the previous row's hit.
    GameUnfreeze();
    the<Game>().freezeFor = 0;
  }
  bool HitStopped() { return the<Game>().spd == 0 && the<Game>().freezeFor == 5; }
};

TEST_F(DamageTest, ObjectWasHitScenarios) {
  // The defaults describe a player of 3 health without protection, hit for 1. Rows name what
  // differs, and the expected values after a hit default to nothing left of armor, shield and hat.
  struct Case {
    const char* name;
    double armor = 0;
    bool hat = false;
    double shield = 0;
    double god = 0;
    bool ownShot = false;
    double damage = 1;
    // expected
    double hp = 3;
    double armorAfter = 0;
    double shieldAfter = 0;
    bool hatKept = false;
  };
  // One hit spends one point of armor, and the hat stays while any is left: 2 - 1 = 1 keeps it, 1
  // - 1 = 0 drops it. The shield is not worn down by degrees: a single hit takes its timer from 50
  // to 0.
  const std::vector<Case> cases = {
      {.name = "a shot costs its damage", .hp = 2},
      {.name = "the hat takes the hit and falls", .armor = 1, .hat = true, .hp = 3},
      {.name = "armor is spent even while invulnerable",
       .armor = 2,
       .hat = true,
       .god = 12,
       .hp = 3,
       .armorAfter = 1,
       .hatKept = true},
      {.name = "invulnerable: no health lost, but a new flinch", .god = 12, .hp = 3},
      {.name = "the shield pops and costs nothing", .shield = 50, .hp = 3},
      {.name = "its own rock coming back",
       .armor = 1,
       .hat = true,
       .ownShot = true,
       .hp = 3,
       .armorAfter = 1,
       .hatKept = true},
      {.name = "a lethal shot", .damage = 3, .hp = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTimeScale();
    the<Mixer>().sfx.clear();
    Player* p = NewPlayer();
    p->props[PROP_ARMOR] = c.armor;
    if (c.hat) p->hat = ItemById("hatCowboy");
    p->shieldTimer = c.shield;
    p->god = c.god;
    Projectile* s = Shot(*p, c.damage);
    // Ownership alone makes the shot harmless to health and armor; the knock, the flinch and the
    // hurt sound still follow.
    if (c.ownShot) s->owner = p->handle();

    ObjectWasHit(*p, *s);

    EXPECT_EQ(p->props[PROP_HP], c.hp);
    EXPECT_EQ(p->props[PROP_ARMOR], c.armorAfter);
    EXPECT_EQ(p->shieldTimer, c.shieldAfter);
    EXPECT_EQ(p->hat != nullptr, c.hatKept);
    // Every case knocks the player along the shot, flinches it and stops the game for the hit.
    EXPECT_EQ(p->kbSpd, 10);
    EXPECT_EQ(p->kbDir, 0);
    EXPECT_EQ(p->god, 30);
    if (c.hp > 0) {
      EXPECT_TRUE(HitStopped());
    } else {
      EXPECT_EQ(the<Game>().targetSpd, 0);  // the death's slow-down follows the hit-stop
    }
    EXPECT_TRUE(WasQueued(sound_hurt));
    // The armor sound belongs to a point actually spent, so the row with its own shot stays
    // without it despite wearing armor.
    EXPECT_EQ(WasQueued(sound_armor_hit), c.armor > c.armorAfter);
    EXPECT_EQ(p->dead, c.hp == 0);
    if (c.hp < 3 && c.hp > 0) {
      EXPECT_EQ(p->flashCount, 3);
      EXPECT_EQ(p->flashColor, kHitRed);
      EXPECT_EQ(p->scaleBump, p->hitScaleBump);
    }
    w.destroy(p);
    // A death can move the game to another state, so each row ends by putting it back.
    GameStateSet("waiting");
  }
}

TEST_F(DamageTest, AfterTheShieldPopsTheNextShotHurtsOnceTheFlinchIsOver) {
  Player* p = NewPlayer();
  p->shieldTimer = 100;
  // The pop costs no health but starts the 30 invulnerable frames. The second shot is therefore
  // stopped by god, not by what was left of the shield.
  ObjectWasHit(*p, *Shot(*p));
  EXPECT_EQ(p->props[PROP_HP], 3);
  ObjectWasHit(*p, *Shot(*p));  // inside the 30 invulnerable frames
  EXPECT_EQ(p->props[PROP_HP], 3);
  // The cap of 200 frames keeps the loop from hanging if god never ran out; the assertion after it
  // then reports that.
  for (int i = 0; i < 200 && p->god != 0; i++) RunFrames(1);
  ASSERT_EQ(p->god, 0);
  ObjectWasHit(*p, *Shot(*p));
  EXPECT_EQ(p->props[PROP_HP], 2);
}

// A mine, spikes, the worm: straight to ObjectDamage, past armor and shield.
TEST_F(DamageTest, DangerDamageSkipsArmorAndShieldAndWaitsOutInvulnerability) {
  Player* p = NewPlayer();
  p->props[PROP_ARMOR] = 1;
  p->shieldTimer = 50;
  EXPECT_TRUE(ObjectDamage(*p, 1));
  EXPECT_EQ(p->props[PROP_HP], 2);
  EXPECT_EQ(p->props[PROP_ARMOR], 1);
  EXPECT_EQ(p->shieldTimer, 50);
  EXPECT_EQ(p->god, 30);
  // The first hit set god to 30, so this one is refused and returns false.
  EXPECT_FALSE(ObjectDamage(*p, 1));
  EXPECT_EQ(p->props[PROP_HP], 2);
}

TEST_F(DamageTest, MaximumHealthZeroFlashesOnEveryHitAndNeverDies) {
  // No maximum is ever set on this plain object, which is what lets it take 100 three times over.
  auto* o = Ready<Object>(600, 400);
  for (int i = 0; i < 3; i++) {
    // Cleared each time so that the 3 must come from this hit and not from the one before.
    o->flashCount = 0;
    EXPECT_TRUE(ObjectDamage(*o, 100));
    EXPECT_EQ(o->flashCount, 3);
  }
  EXPECT_FALSE(o->dead);
  EXPECT_EQ(o->destroyIn, 0);
}

TEST_F(DamageTest, HurtInCombatSpeedsUpTheHeldGun) {
  Player* p = NewPlayer();
  auto* gun = w.create<Weapon>(p->x, p->y);
  p->weapon = gun->handle();
  ObjectDamage(*p, 1);
  // Hurt outside combat, the gun gets no boost. God is then cleared, or the second hit would be
  // refused and the combat case never tried.
  EXPECT_EQ(gun->rateBoost, 0);
  p->god = 0;
  p->StateSet("combat");
  ObjectDamage(*p, 1);
  EXPECT_EQ(gun->rateBoost, 120);
}

TEST_F(DamageTest, ASourceThatHurtsThePlayerBecomesACombatZone) {
  Player* p = NewPlayer();
  auto* slime = Ready<Slime>(600, 300);
  slime->charStateOnHit = "combat";
  // The zone is rewritten when the player's state differs from the source's charStateOnHit, so the
  // player starts in "idle" here and in "combat" for the second slime.
  p->StateSet("idle");
  ObjectDamage(*p, 1, slime);
  EXPECT_EQ(slime->actState, "combat");
  EXPECT_EQ(slime->actRadius, 350);
  EXPECT_EQ(slime->charActState, "combat");
  EXPECT_EQ(slime->charActItem, "weapon");

  // Already in that state: the zone stays as it was.
  auto* other = Ready<Slime>(600, 300);
  other->charStateOnHit = "combat";
  p->god = 0;
  p->StateSet("combat");
  ObjectDamage(*p, 1, other);
  EXPECT_EQ(other->charActState, "idle");
  EXPECT_EQ(other->charActItem, "none");
}

TEST_F(DamageTest, DeathEndsTheRunOnce) {
  GameStateSet("running");
  Player* p = NewPlayer(1);
  p->hat = ItemById("hatCowboy");
  p->nextItem = "wpnBlaster";
  // The player's own handle serves as a target that is not noone, so that the clearing on death
  // can be seen.
  p->target = p->handle();
  auto* worm = w.create<Worm>(600, 3000);
  worm->spd = 4;
  auto* stick = w.create<Thumbstick>(0, 0);
  for (int id : {sound_jet_idle, sound_jet_thrust, sound_rock_grind}) {
    Sfx loop(id);
    loop.loop = true;
    the<Mixer>().loops.push_back(loop);
  }

  // Damage 3 against health 1: a hit well beyond what is left must still end the run exactly once.
  ObjectWasHit(*p, *Shot(*p, 3));

  EXPECT_TRUE(p->dead);
  EXPECT_TRUE(GameState("over"));
  EXPECT_EQ(Stat("playsEnded"), 1);
  EXPECT_TRUE(WasQueued(sound_death));
  EXPECT_EQ(p->nextItem, "none");
  EXPECT_EQ(p->target, noone);
  EXPECT_EQ(p->hat, nullptr);
  EXPECT_EQ(worm->spd, 0);
  EXPECT_TRUE(worm->State("wait"));
  EXPECT_TRUE(stick->hide);
  EXPECT_FALSE(stick->active);
  for (const Sfx& loop : the<Mixer>().loops) {
    // Music is left out of this check; the other loops get a short end.
    if (loop.id != sound_music) {
      EXPECT_EQ(loop.endIn, 1) << loop.id;  // the jet and the worm's grinding
    }
  }
  EXPECT_EQ(the<Game>().targetSpd, 0);  // running down to a standstill

  // Later hits in the same pass: nothing more dies, and the slow-down is not undone by a flinch.
  the<Mixer>().sfx.clear();
  ObjectWasHit(*p, *Shot(*p, 3));
  // A dead player refuses damage with false. The three calls here cover each way in: a shot,
  // direct damage, and ObjectDie itself.
  EXPECT_FALSE(ObjectDamage(*p, 100));
  ObjectDie(*p);
  EXPECT_EQ(Stat("playsEnded"), 1);
  EXPECT_FALSE(WasQueued(sound_death));
  EXPECT_FALSE(WasQueued(sound_hurt));
  EXPECT_EQ(the<Game>().targetSpd, 0);
  EXPECT_EQ(the<Game>().freezeFor, 0);
}

TEST_F(DamageTest, DeathInTestPlayReturnsToTheEditor) {
  GameStateSet("test");
  Player* p = NewPlayer(1);
  // Taken before the hit, because death in test play clears the field and the handle is then the
  // way to ask whether the player is still there.
  const Handle h = p->handle();
  ObjectDamage(*p, 1);
  EXPECT_TRUE(GameState("editor"));
  EXPECT_EQ(Stat("playsEnded"), 0);
  EXPECT_FALSE(w.exists(h));  // cleared with the field
  EXPECT_TRUE(p->dead);       // still readable until the frame ends
  RunFrames(1);
}

TEST_F(DamageTest, DeathByKind) {
  struct Case {
    const char* kind;
    double destroyIn;
    double scaleBump;
    const char* stat;  // the run statistic it counts, or ""
  };
  // The bot and the gas bot share a countdown and a bump, but of the two only the bot counts as a
  // kill.
  const std::vector<Case> cases = {
      {"GemRock", 10, 0.2, "gemRocks"},
      {"Bot", 5, 0.3, "kills"},
      {"GasBot", 5, 0.3, ""},
      {"Bee", 10, 0.3, "beesKilled"},
      {"nRock", 10, 0.3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Statistics and queued sounds outlive a row, so the exact counts below need both emptied
    // first.
    StatsClear();
    the<Mixer>().sfx.clear();
    auto* o = static_cast<Object*>(SpawnObject(600, 400, c.kind));
    ObjectDie(*o);
    // The second call must change nothing: the statistic stays at 1 and one kill sound is queued,
    // not two.
    ObjectDie(*o);
    EXPECT_TRUE(o->dead);
    EXPECT_EQ(o->destroyIn, c.destroyIn);
    EXPECT_EQ(o->scaleBump, c.scaleBump);
    for (const char* stat : {"gemRocks", "kills", "beesKilled"})
      EXPECT_EQ(Stat(stat), std::string(stat) == c.stat ? 1 : 0) << stat;
    // A kill is heard three quarters of a second later.
    const bool kill = std::string(c.stat) == "kills";
    int killSounds = 0;
    // Either of the two kill sounds will do, so the check adds up both ids.
    for (const auto& s : the<Mixer>().sfx)
      if (s && (s->id == sound_kill_1 || s->id == sound_kill_2) && s->delay == 45) killSounds++;
    EXPECT_EQ(killSounds, kill ? 1 : 0);
  }
}

TEST_F(DamageTest, ShotReactionsByKind) {
  struct Case {
    const char* name;
    // Called inside the loop, so that a row's target exists only while that row runs.
    std::function<Object*()> make;
    double damage;
    bool explosive;
    // What ObjectHitByProjectile returns: true when the shot ends at this object, false when it
    // flies on. A static rock stops the shot although it takes no damage.
    bool stops;
    std::function<void(Object&)> check;
  };
  // Worked numbers: the rock goes from 40 to 35 on damage 5, and to 30 when the same shot is
  // explosive, since 2 x 5 = 10. The bee drops from 6 to 3. The gem rock ends at 40 after damage
  // 1, which fits a start of 50 cut to its maximum once hit.
  const std::vector<Case> cases = {
      {"a gem is knocked away and lets the shot pass", [this] { return Ready<Gem>(600, 400); }, 1, false,
       false,
       [](Object& o) {
         EXPECT_EQ(o.kbSpd, 15);
         EXPECT_DOUBLE_EQ(o.kbDir, 0);  // away from the shot, 40 to its left
         EXPECT_EQ(std::abs(o.angleSpd), 5);
       }},
      {"a rock", [this] { return Rock(); }, 5, false, true,
       [](Object& o) { EXPECT_EQ(o.props[PROP_HP], 35); }},
      {"a rock takes a rocket's damage twice", [this] { return Rock(); }, 5, true, true,
       [](Object& o) { EXPECT_EQ(o.props[PROP_HP], 30); }},
      {"a static rock is not damaged", [this] { return Ready<RockStatic>(600, 400); }, 5, false, true,
       [](Object& o) {
         EXPECT_EQ(o.flashCount, 0);
         EXPECT_EQ(o.scaleBump, 0);
       }},
      {"a bee slows to half",
       [this] {
         auto* b = Ready<Bee>(600, 400);
         b->spd = 6;
         return b;
       },
       1, false, true, [](Object& o) { EXPECT_EQ(o.spd, 3); }},
      {"a slime is hit", [this] { return Ready<Slime>(600, 400); }, 1, false, true,
       [](Object& o) { EXPECT_TRUE(o.State("hit")); }},
      {"a rocket alien shows its hit head", [this] { return Ready<RocketAlien>(600, 400); }, 1, false, true,
       [](Object& o) {
         EXPECT_EQ(static_cast<RocketAlien&>(o).headIndex, 2);
         EXPECT_EQ(static_cast<RocketAlien&>(o).headTimeout, 20);
       }},
      {"a gem rock's first hit leaves it at its maximum of 40", [this] { return Ready<GemRock>(600, 400); },
       1, false, true, [](Object& o) { EXPECT_EQ(o.props[PROP_HP], 40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = c.make();
    Projectile* s = Shot(*o, c.damage);
    s->isExplosive = c.explosive;
    const double x0 = o->x;
    EXPECT_EQ(ObjectHitByProjectile(*o, *s), c.stops);
    c.check(*o);
    // The short freeze comes with every row, also for the gem that lets the shot pass.
    EXPECT_EQ(o->freezeFor, 5);
    if (!o->isStatic) {
      EXPECT_GT(o->x, x0);  // the knock moved it along the shot at once
    }
    w.destroy(o);
  }
}

TEST_F(DamageTest, RetiredShotStopsAndGoesTwoFramesLaterUnlessItStays) {
  for (bool destroyOnHit : {true, false}) {
    auto* s = Ready<Projectile>(600, 400);
    s->spd = 12, s->spdMax = 20, s->destroyOnHit = destroyOnHit;
    ProjectileRetire(*s);
    EXPECT_FALSE(s->active);
    EXPECT_EQ(s->spd, 0);
    EXPECT_EQ(s->spdMax, 0);
    // Zero means no countdown is running: a shot that stays is stopped and inactive but is not
    // removed.
    EXPECT_EQ(s->destroyIn, destroyOnHit ? 2 : 0);
  }
}

// Adds a wrench that is already swinging, so a strike can be tested by calling MeleeHitsObject
// without playing the attack through frames.
class MeleeTest : public DamageTest {
 protected:
  // A wrench (damage 12) in the swing, held by a player to the left of (600, 400).
  Melee* Wrench() {
    Player* p = NewPlayer();
    // Holder at 450, tool at 500, tip at 540 and target at 600 share one height. Directions to the
    // right thus come out as 0 and the holder's recoil as 180.
    p->x = 450;
    auto* tool = w.create<Melee>(500, 400);
    tool->freezeFor = 0;
    tool->owner = p->handle();
    tool->attacking = true;
    // The damage is held in two places, dmg and props. Both are set here, and the gem test later
    // changes dmg alone.
    tool->dmg = 12;
    tool->props[PROP_DAMAGE] = 12;
    tool->tipx = 540, tool->tipy = 400;
    tool->xTarget = 540, tool->yTarget = 400;
    // MeleeHitsObject notes what it struck in this hitbox's ignore list, so the tool needs a live
    // one.
    tool->hitbox = w.create<Hitbox>(540, 400)->handle();
    return tool;
  }
  bool HitboxIgnores(const Melee& tool, const Object& o) {
    // The list holds variants; get_if gives null for an entry that is not a handle, and such
    // entries are passed over.
    for (const auto& e : w.get<Hitbox>(tool.hitbox)->ignores)
      if (const Handle* h = std::get_if<Handle>(&e); h && *h == o.handle()) return true;
    return false;
  }
};

TEST_F(MeleeTest, StrikeByKind) {
  struct Case {
    const char* kind;
    bool struck;
    std::function<void(Object&, Melee&)> check;
  };
  // With health set to 40 and damage 12, the rock and the bot must both end at 28. The static rock
  // reports no strike, and neither the tool's freeze nor a knock follows.
  const std::vector<Case> cases = {
      {"RockStatic", false,
       [](Object& o, Melee& t) {
         EXPECT_EQ(t.freezeFor, 0);
         EXPECT_EQ(o.kbSpd, 0);
       }},
      {"Mine", true,
       [](Object& o, Melee&) {
         EXPECT_EQ(o.destroyIn, 2);
         EXPECT_EQ(o.ignoreFor, 15);
       }},
      {"Gem", true,
       [](Object& o, Melee&) {
         EXPECT_EQ(o.kbSpd, 10);
         EXPECT_DOUBLE_EQ(o.kbDir, 0);  // away from the tip
         EXPECT_EQ(o.rollDist, 360);
       }},
      {"nRock", true, [](Object& o, Melee&) { EXPECT_EQ(o.props[PROP_HP], 28); }},
      {"Bot", true,
       [](Object& o, Melee& t) {
         EXPECT_EQ(o.props[PROP_HP], 28);
         EXPECT_EQ(o.freezeFor, 5);
         EXPECT_DOUBLE_EQ(t.direction, 0);                            // from the holder to what it struck
         // These lambdas capture nothing, so the holder is looked up through world() instead of
         // the fixture's w.
         EXPECT_DOUBLE_EQ(world().get<Object>(t.owner)->kbDir, 180);  // the holder recoils
         EXPECT_TRUE(o.State("idle"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Melee* tool = Wrench();
    auto* o = static_cast<Object*>(SpawnObject(600, 400, c.kind));
    // Left-over invulnerability or freeze would spoil the row: the strike has to land, and the
    // bot's freeze of 5 has to come from it.
    o->god = 0, o->freezeFor = 0;
    PropSet(o, PROP_MAX_HP, 40);
    EXPECT_EQ(MeleeHitsObject(*tool, *o), c.struck);
    c.check(*o, *tool);
    // The pop is checked outside the struck branch because the static rock shows it as well.
    EXPECT_EQ(o->scaleBump, o->hitScaleBump);
    if (c.struck) {
      EXPECT_EQ(tool->freezeFor, 5);
      EXPECT_TRUE(HitboxIgnores(*tool, *o));
    }
    w.destroy(o);
  }
}

TEST_F(MeleeTest, NoStrikeFromAToolThatIsNotSwinging) {
  Melee* tool = Wrench();
  nRock* rock = Rock();
  tool->attacking = false;
  EXPECT_FALSE(MeleeHitsObject(*tool, *rock));
  // The gun is passed where a melee tool is expected, and the strike is refused although the rock
  // is within the same reach as before.
  auto* gun = w.create<Weapon>(500, 400);  // only a melee tool strikes
  EXPECT_FALSE(MeleeHitsObject(*gun, *rock));
  EXPECT_EQ(rock->props[PROP_HP], 40);
  EXPECT_EQ(rock->scaleBump, 0);
}

// Shots count one hit each toward a gem whatever their damage, a tool its damage; a gem rock keeps the
// gems not yet struck out of it for its removal, a vein keeps them.
TEST_F(MeleeTest, GemYield) {
  struct Case {
    const char* name;
    const char* kind;
    double value;
    bool tool;      // struck by the melee tool, else by shots
    double damage;  // the tool's or the shot's
    int strikes;
    // expected
    int gems;          // flown off while struck
    double gemDir;     // their heading
    // The hits counted toward the next gem, starting again once a gem comes out.
    double valueLeft, hitsLeft;
    double hp;         // -1: not looked at
    bool minedOut;     // removed 5 frames later
    int gemsOnRemoval;
  };
  // Two hits make a gem. Four shots on value 3 give 2 gems, leaving value 1 and 0 hits; three
  // strikes of damage 1 give 1 gem, leaving value 2 and 1 hit. Damage 12 yields a gem per strike.
  // Health fits a start of 50 cut to 40 after a hit: 50 - 15 = 35, while four shots of 1 give 40,
  // 39, 38, 37.
  const std::vector<Case> cases = {
      {"gem rock, shots: a gem every second hit", "GemRock", 3, false, 1, 4, 2, 90, 1, 0, 37, false, 1},
      {"gem rock, a heavy first shot counts one hit", "GemRock", 3, false, 15, 1, 0, 0, 3, 1, 35, false, 3},
      {"gem rock shot to pieces: the rest flies out", "GemRock", 3, false, 25, 2, 1, 90, 2, 0, 0, false, 2},
      {"gem rock, a wrench mines a gem a strike", "GemRock", 3, true, 12, 3, 3, 30, 0, 0, -1, true, 0},
      {"gem rock, a weak tool needs two strikes", "GemRock", 3, true, 1, 3, 1, 30, 2, 1, -1, false, 2},
      {"gem rock mined out: shots find nothing", "GemRock", 0, false, 1, 2, 0, 0, 0, 2, -1, false, 0},
      {"a vein yields nothing to shots", "WallGem", 2, false, 1, 4, 0, 0, 2, 0, -1, false, 0},
      {"a vein mined with a wrench, along its angle", "WallGem", 1, true, 12, 1, 1, 30, 0, 0, -1, true, 0},
      {"a vein mined part way keeps the rest", "WallGem", 2, true, 12, 1, 1, 30, 1, 0, -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gems thrown out by the previous row's removal would otherwise be counted in this one.
    for (Gem* g : w.every<Gem>()) w.destroy(g);
    Melee* tool = Wrench();
    // Only dmg changes, while props keeps 12. The weak-tool row shows that dmg is what counts
    // toward a gem.
    tool->dmg = c.damage;
    auto* src = static_cast<Object*>(SpawnObject(600, 400, c.kind));
    src->god = src->freezeFor = 0;
    src->value = c.value;
    // A tilt of 30 tells the two headings apart: gems from shots leave at 90, those from the tool
    // along the object's own angle.
    src->image_angle = 30;
    const Handle h = src->handle();
    for (int i = 0; i < c.strikes; i++) {
      // Each strike has to land, so invulnerability from the one before is cleared.
      src->god = 0;
      if (c.tool) {
        MeleeHitsObject(*tool, *src);
      } else {
        ObjectHitByProjectile(*src, *Shot(*src, c.damage));
      }
    }
    ASSERT_EQ(w.count<Gem>(), c.gems);
    // Rows without gems never enter this loop, so their gemDir of 0 is just a filler.
    for (Gem* g : w.every<Gem>()) EXPECT_EQ(g->direction, c.gemDir);
    EXPECT_EQ(src->value, c.valueLeft);
    // The hit count belongs to GemSource, not Object. Casting to a reference throws if a row names
    // a kind that is not a gem source.
    EXPECT_EQ(dynamic_cast<GemSource&>(*src).hits, c.hitsLeft);
    if (c.hp >= 0) {
      EXPECT_EQ(Prop(src, PROP_HP), c.hp);
    }
    // Mined out means inactive with 5 frames to go. The gem rock shot to pieces dies by the
    // ordinary route, whose countdown is 10, and so counts as false here.
    EXPECT_EQ(src->destroyIn == 5 && !src->active, c.minedOut);
    if (!c.tool && std::string(c.kind) == "WallGem") {
      EXPECT_EQ(src->flashCount, 3);  // it flashes and pops all the same
      EXPECT_EQ(src->scaleBump, src->hitScaleBump);
    }

    // Its removal: by its own countdown when it has one, else taken now.
    if (src->destroyIn == 0) w.destroy(src);
    // Twelve frames are enough for either countdown, 5 or 10.
    for (int i = 0; i < 12 && w.exists(h); i++) RunFrames(1);
    EXPECT_FALSE(w.exists(h));
    // The gems struck out earlier are still in the world and are subtracted, leaving those
    // released by the removal itself.
    EXPECT_EQ(w.count<Gem>() - c.gems, c.gemsOnRemoval);
    w.destroy(tool);
  }
}

// Meteors, shots and the melee tool leave a fixed rock where it is and whole; only the worm takes it, and it
// does not break. A floating rock beside it takes each of them.
TEST_F(MeleeTest, FixedRocksAreImmuneToAllButTheWorm) {
  GameStateSet("test");
  enum Striker { kMeteor, kShot, kTool, kWorm };
  struct Case {
    const char* name;
    const char* kind;
    Striker striker;
    // These describe the moment right after the strike, except that removal is also followed to
    // its end. A floating rock hit by the tool loses health without having moved yet, whereas a
    // shot shifts it at once.
    bool moved, damaged, removed;
  };
  const std::vector<Case> cases = {
      {"fixed rock, meteor", "RockStatic", kMeteor, false, false, false},
      {"fixed rock, shot", "RockStatic", kShot, false, false, false},
      {"fixed rock, melee", "RockStatic", kTool, false, false, false},
      {"fixed rock, worm", "RockStatic", kWorm, false, false, true},
      {"floating rock, meteor", "nRock", kMeteor, false, false, true},
      {"floating rock, shot", "nRock", kShot, true, true, false},
      {"floating rock, melee", "nRock", kTool, false, true, false},
      {"floating rock, worm", "nRock", kWorm, false, false, true},
  };
  const double y = w.view.y + w.view.h / 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rock = static_cast<Object*>(SpawnObject(600, y, c.kind));
    rock->param1 = 3;  // "ml" for a floating rock: health 40, like the fixed rock's
    // Set-up is run again so that the param1 just written takes effect.
    ObjectSetup(*rock);
    // Any of these timers could make the rock shrug off the strike, and the immunity seen would
    // then prove nothing.
    rock->god = rock->freezeFor = rock->ignoreFor = 0;
    const double hp = Prop(rock, PROP_HP), counted = Stat("rocksDestroyed");
    const Handle h = rock->handle();
    Object* striker = nullptr;
    switch (c.striker) {
      case kMeteor: {
        auto* meteor = w.create<Meteor>(560, y);
        meteor->centerPassed = true;
        meteor->hitPlayer = true;  // keeps its removal out of the run's statistics
        ObjectHitByMeteor(*meteor, *rock);
        striker = meteor;
        break;
      }
      case kShot:
        // The assignment yields the Object pointer it has just stored, so the striker is recorded
        // and passed on in one expression. The tool case does the same.
        ObjectHitByProjectile(*rock, *(striker = Shot(*rock, 5)));
        break;
      case kTool:
        MeleeHitsObject(*(striker = Wrench()), *rock);
        break;
      case kWorm: {
        auto* worm = w.create<Worm>(600, y + 40);
        worm->delay = 100000;  // it holds still
        WormEat(*worm);
        striker = worm;
        break;
      }
    }
    // Kept because the striker may be removed during the frames run below, after which its raw
    // pointer must not be used.
    const Handle strikerHandle = striker->handle();
    EXPECT_EQ(rock->x != 600 || rock->y != y, c.moved);
    EXPECT_EQ(Prop(rock, PROP_HP) < hp, c.damaged);
    EXPECT_EQ(rock->destroyIn > 0, c.removed);
    const bool fixed = std::string(c.kind) == "RockStatic";
    if (fixed) {
      EXPECT_EQ(rock->kbSpd, 0);
      EXPECT_EQ(rock->flashCount, 0);
    }
    // Pieces of a broken rock would be created after it. Requiring every remaining nRock to have a
    // lower serial therefore shows that the fixed rock left none.
    const uint64_t after = rock->serial();
    // Runs out a pending countdown. A rock that is not being removed has destroyIn at 0, so no
    // frame passes for it.
    for (int i = 0; i < 6 && w.exists(h) && rock->destroyIn > 0; i++) RunFrames(1);
    EXPECT_EQ(!w.exists(h), c.removed);
    if (c.removed && fixed) {
      EXPECT_EQ(Stat("rocksDestroyed"), counted);  // gone whole
      for (nRock* r : w.every<nRock>()) EXPECT_LT(r->serial(), after);
    }
    // The next case starts on a clear field.
    for (::Rock* r : w.every<::Rock>()) r->despawning = true, w.destroy(r);
    // Looked up by handle, since the striker may already be gone.
    if (Object* o = w.get<Object>(strikerHandle)) o->despawning = true, w.destroy(o);
  }
}

// The road of a run's end: mines cost a health point each (with the knock the collision pass adds), the
// last one kills, the game over runs once and the run's statistics reach game.txt.
TEST_F(DamageTest, MinesToGameOverSaveTheRun) {
  GameStateSet("running");
  Player* p = NewPlayer();
  StatSet("dist", 250);
  the<Game>().dist = 250 * 200;  // the climb that statistic stands for, so the player's own count keeps it
  StatSet("gemsCollected", 4);
  Camera& cam = the<Camera>();
  for (int hit = 1; hit <= 3; hit++) {
    // Waits out the flinch of the previous hit; while god is set, ObjectDamage would refuse the
    // next one and the health would not match 3 - hit.
    for (int i = 0; i < 300 && p->god != 0; i++) RunFrames(1);
    // Serves only as the source of the knock's strength. Damage and knock are applied by hand
    // below, in the order damage first.
    auto* mine = Ready<Mine>(p->x, p->y - 30);
    // Zeroed before each hit so that the 25 is known to come from this one.
    cam.shake = 0;
    ObjectDamage(*p, 1);
    Kb(*p, 270, mine->kbPower, 5, 5);
    EXPECT_EQ(p->props[PROP_HP], 3 - hit);
    // The last hit kills, so shake and loss of control are checked for the first two only.
    if (hit < 3) {
      EXPECT_EQ(cam.shake, 25);
      EXPECT_EQ(p->noControlFor, 5);
    }
  }
  EXPECT_TRUE(p->dead);
  EXPECT_TRUE(GameState("over"));
  auto saved = JsonLoad("game.txt");
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["stats"][2]["dist"], 250);
  // The score adds 30 for each gem to the distance: 250 + 30 x 4 = 370.
  EXPECT_EQ((*saved)["stats"][2]["score"], 250 + 30 * 4);
  EXPECT_EQ((*saved)["stats"][0]["playsEnded"], 1);
  // The time scale runs down to a standstill over the next 100 frames.
  RunFrames(110);
  EXPECT_EQ(the<Game>().spd, 0);
  // Asked again after the slow-down, to show that the frames following the death do not count the
  // run a second time.
  EXPECT_EQ(Stat("playsEnded"), 1);
}

}  // namespace
