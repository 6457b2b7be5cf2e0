/*
 * Exercises guns by stepping the held weapon by hand: its EndStep runs the take spin, the delay,
 * the pauses and the firing, and WeaponAttack makes the projectiles of one shot. The fixture puts
 * a player in combat with a target at a chosen distance and does not step the player, so frame
 * counts start exactly at the equip. Random rolls are steered by seeding the world's generator
 * with a value from SeedRolling. Projectiles stay in the shared world, so tests that count them
 * clear them before each shot.
 */
#include "gameplay/player/gun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "foundation/easing.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/melee.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/projectile.h"
#include "support/world_fixture.h"

namespace {

// A player in combat with a target 600 to its right, holding the gun it is given.
class GunTest : public WorldObjectTest {
 protected:
  void SetUp() override {
    WorldObjectTest::SetUp();
    GameClear();
    p = w.create<Player>(600, -1000);
    target = Thawed(1200, -1000);
    Aim(600);
  }
  // Writes the target, the aimed point and the distance by hand, since the player itself is not
  // stepped here.
  void Aim(double dist) {
    target->x = p->x + dist;
    p->target = target->handle();
    p->xPoi = target->x;
    p->yPoi = target->y;
    p->distToTarget = dist;
    p->StateSet("combat");
  }
  Weapon* Hold(const std::string& id) { return WeaponEquip(*p, ItemById(id)); }
  // The gun's end steps from its equip (frame 1 is the first) at which it fired, up to `frames`.
  std::vector<int> Schedule(Weapon* gun, int frames) {
    // Watches shotCount rather than projectiles, as one shot may make several.
    std::vector<int> shots;
    for (int f = 1; f <= frames; f++) {
      const double before = gun->shotCount;
      gun->EndStep();
      if (gun->shotCount != before) shots.push_back(f);
    }
    return shots;
  }
  std::vector<Projectile*> Shots() { return w.every<Projectile>(); }
  void ClearShots() {
    for (Projectile* s : Shots()) w.destroy(s);
  }
  // A seed whose first draw of irandom(100) lies in [lo, hi].
  static uint64_t SeedRolling(int lo, int hi) {
    for (uint64_t s = 1;; s++) {
      Random r;
      r.seed(s);
      const int v = r.irandom(100);
      if (v >= lo && v <= hi) return s;
    }
  }

  Player* p = nullptr;
  Object* target = nullptr;
};

TEST_F(GunTest, FireScheduleOfEachGunFromItsEquip) {
  // Every equip starts with the take spin (36 frames), a 5-frame delay and the first reload pause; a shot
  // then waits its rate out and fires on the frame after.
  struct Case {
    const char* name;
    const char* gun;
    double rateBoost;
    bool inCover;
    std::vector<int> shots;
    double holdAngle = 0;  // at the end
  };
  // With 36 frames of spin and 5 of delay the blaster first fires on frame 42, then after 30 + 1
  // more: 73, 104. The uzi's third shot at 60 is followed by 40 + 8 + 1 frames, giving 109. The
  // railgun starts at 42 + 60 = 102 and repeats after 30 + 30 + 1, at 163. Boosted, 30 * 0.7 = 21
  // gives two gaps of 22, then 31 again.
  const Case cases[] = {
      {"blaster: rate 30", "wpnBlaster", 0, false, {42, 73, 104, 135, 166}},
      {"uzi: rate 8, a 40-frame pause after every third shot", "wpnUzi", 0, false, {42, 51, 60, 109, 118, 127}},
      {"railgun: 60 frames before the first, 30 after each", "wpnRailgun", 0, false, {102, 163}},
      {"blaster hurt in combat: two shots at 0.7 of its rate", "wpnBlaster", 2, false, {42, 64, 86, 117, 148}},
      {"in cover it never fires: raised and lowered in the same frame", "wpnBlaster", 0, true, {}, 0},
      {"in cover after a pause it never fires: settled at 35", "wpnRailgun", 0, true, {}, 35},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Weapon* gun = Hold(k.gun);
    ASSERT_TRUE(gun);
    gun->rateBoost = k.rateBoost;
    p->isInCover = k.inCover;
    EXPECT_EQ(Schedule(gun, 170), k.shots);
    EXPECT_EQ(gun->holdAngle, k.holdAngle);
  }
}

TEST_F(GunTest, AtTimeScale0TheSpinAndHoldMoveButTheDelayAndPauseStandStill) {
  SetSpd(0);
  Weapon* gun = Hold("wpnRailgun");
  // The spin goes from 360 down by 10 a frame, so 36 steps finish it.
  for (int i = 0; i < 36; i++) gun->EndStep();
  EXPECT_EQ(gun->spinAngle, 0);
  for (int i = 0; i < 50; i++) gun->EndStep();
  EXPECT_EQ(gun->attackDelay, 5);
  EXPECT_EQ(gun->charge, 60);
  p->isInCover = true;
  for (int i = 0; i < 10; i++) gun->EndStep();
  EXPECT_EQ(gun->holdAngle, 45);  // raised while the pause stands still
  EXPECT_EQ(gun->charge, 60);
  EXPECT_EQ(gun->shotCount, 0);
}

TEST_F(GunTest, ATargetInsideTheMeleeRangeGetsOneFastSwingOfTheTool) {
  struct Case {
    double dist;
    bool swings;
  };
  // The limit is exclusive: at exactly 250 the gun stays in the hands.
  for (const Case& k : {Case{249, true}, Case{250, false}}) {
    SCOPED_TRACE(k.dist);
    Weapon* gun = Hold("wpnBlaster");
    Aim(k.dist);
    gun->EndStep();
    if (!k.swings) {
      EXPECT_EQ(p->itemId, "wpnBlaster");
      EXPECT_TRUE(gun->alive());
      continue;
    }
    // The gun has replaced itself within its own step, so what is held must now be found through
    // p->weapon.
    EXPECT_FALSE(gun->alive());
    EXPECT_EQ(p->itemId, "wrench");
    auto* tool = w.get<Melee>(p->weapon);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->uses, 1);
    EXPECT_EQ(tool->angleSpdMod, 2);
    EXPECT_TRUE(tool->State(Melee::kSwing));
    // One swing and its recovery later the gun is back, spinning again.
    for (int i = 0; i < 60 && p->itemId == "wrench"; i++) w.get<Weapon>(p->weapon)->EndStep();
    EXPECT_EQ(p->itemId, "wpnBlaster");
    EXPECT_EQ(w.get<Weapon>(p->weapon)->spinAngle, 360);
  }
}

TEST_F(GunTest, DamageTakesTheFirstShotAndCriticalBonuses) {
  struct Case {
    const char* name;
    bool firstShotBuff, critBuff;
    double shotCount;
    int rollLo, rollHi;  // the critical roll
    double damage;
  };
  // Each bonus multiplies the base 10 by 1.5, and both together give 10 * 1.5 * 1.5 = 22.5. The
  // highest critical roll is 5, or 15 with the buff.
  const Case cases[] = {
      {"plain", false, false, 0, 6, 100, 10},
      {"critical at a roll of 5", false, false, 3, 0, 5, 15},
      {"a roll of 6 to 15 is critical only with the buff", false, false, 3, 6, 15, 10},
      {"the same with the buff", false, true, 3, 6, 15, 15},
      {"first shot", true, false, 0, 16, 100, 15},
      {"first shot and critical", true, false, 0, 0, 5, 22.5},
      {"the first-shot buff on a later shot", true, false, 1, 16, 100, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    p->buffs.clear();
    if (k.firstShotBuff) PlayerAddBuff(p, std::make_shared<Buff>(BUFF_FIRST_SHOT, 1));
    if (k.critBuff) PlayerAddBuff(p, std::make_shared<Buff>(BUFF_CRIT, 1));
    Weapon* gun = Hold("wpnBlaster");
    gun->shotCount = k.shotCount;
    ClearShots();
    // Seeded right before the attack, because the critical roll has to be the first number drawn.
    w.random.seed(SeedRolling(k.rollLo, k.rollHi));
    WeaponAttack(*gun);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_DOUBLE_EQ(Prop(Shots()[0], PROP_DAMAGE), k.damage);
    EXPECT_EQ(Shots()[0]->size, k.firstShotBuff && k.shotCount == 0 ? 1.1 : 1);
  }
}

TEST_F(GunTest, EachGunFiresItsPatternFromTheMuzzleAsThePlayersShots) {
  struct Case {
    const char* gun;
    std::vector<double> turns;  // from the shot direction, in the order made
    bool piercing;
  };
  const Case cases[] = {
      {"wpnBlaster", {0}, false},
      {"wpnShortgun", {-5, 5}, false},
      {"wpnShotgun", {-15, 15, 0}, false},
      {"wpnRailgun", {0}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.gun);
    ClearShots();
    Weapon* gun = Hold(k.gun);
    // y grows downward, so this aim runs up and to the right at 45 degrees.
    gun->aimx = 600, gun->aimy = -1000;
    gun->tipx = 700, gun->tipy = -1100;
    const double base = point_direction(600, -1000, 700, -1100);
    WeaponAttack(*gun);
    const std::vector<Projectile*> shots = Shots();
    ASSERT_EQ(shots.size(), k.turns.size());
    for (size_t i = 0; i < shots.size(); i++) {
      const Projectile& s = *shots[i];
      EXPECT_NEAR(angle_difference(s.direction, base + k.turns[i]), 0, 1e-9);  // spread 0: no turn
      EXPECT_EQ(s.x, 700);
      EXPECT_EQ(s.isPiercing, k.piercing);
      EXPECT_EQ(s.owner, p->handle());
      EXPECT_EQ(s.depth, gun->depth + 1);  // behind the gun, so behind the character
      // No member of the player family is ever hit by it.
      EXPECT_NE(std::find(s.ignores.begin(), s.ignores.end(), decltype(s.ignores)::value_type(std::string("Player"))),
                s.ignores.end());
      EXPECT_NE(std::find(s.ignores.begin(), s.ignores.end(),
                          decltype(s.ignores)::value_type(std::string("CharSelectItem"))),
                s.ignores.end());
    }
    EXPECT_EQ(gun->angleBump, 0);
    // Counts attacks, not projectiles: the shotgun's three add 1.
    EXPECT_EQ(gun->shotCount, 1);
  }
}

TEST_F(GunTest, TheSpreadTurnsTheShotAndKicksTheGunByTheSameAngle) {
  Weapon* gun = Hold("wpnUzi");  // spread 7
  gun->aimx = 600, gun->aimy = -1000;
  gun->tipx = 700, gun->tipy = -1000;
  bool turned = false;
  for (int i = 0; i < 20; i++) {
    ClearShots();
    gun->angleBump = 0;
    WeaponAttack(*gun);
    // The aim is level, so the base direction is 0 and any difference is the spread itself.
    const double s = angle_difference(Shots()[0]->direction, 0);
    EXPECT_LE(std::abs(s), 7);
    EXPECT_DOUBLE_EQ(gun->angleBump, s);
    // A spread stuck at 0 would pass the two checks above; this flag rules that out.
    turned = turned || s != 0;
  }
  EXPECT_TRUE(turned);
}

TEST_F(GunTest, EachShotKnocksTheHolderBackAlongTheAim) {
  Weapon* gun = Hold("wpnBlaster");
  gun->pointAngle = 0;  // aiming right
  p->freezeFor = 0;
  const double x = p->x;
  WeaponAttack(*gun);
  EXPECT_LT(p->x, x);
  // The push goes against the aim, 0 - 180, and x has already moved by the time the attack
  // returns.
  EXPECT_EQ(p->kbDir, -180);
  EXPECT_EQ(p->kbSpd, 4);
}

TEST_F(GunTest, WithoutATargetTheGunRestsRaisedOnTheHoldersSide) {
  p->target = noone;
  p->dir = -1;
  Weapon* gun = Hold("wpnBlaster");
  for (int i = 0; i < 40; i++) gun->EndStep();
  EXPECT_EQ(gun->dir, -1);
  // Facing left is 180, and 160 points 20 degrees above it.
  EXPECT_NEAR(gun->pointAngle, 160, 2);
  EXPECT_EQ(gun->shotCount, 0);
}

}  // namespace
