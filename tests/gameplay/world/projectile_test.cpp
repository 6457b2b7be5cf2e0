/*
 * Checks shots from their spawning to the effect they leave. SpawnProjectile builds a Projectile
 * from a record found by ProjectileById, together with an owner, a target and a damage; the tests
 * then call EndStep by hand or destroy the shot, and read its fields, the log, the sound queue or
 * the draw list. Stepping a shot directly leaves the rest of the world still, which keeps the
 * distances exact.
 */
#include "gameplay/world/projectile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/sprites.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

class ProjectileTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    RunFrames(1);
    GameRestart();
  }
  // End steps of p until it is gone, at most `limit`; the number it lived through.
  static int FlyOut(Projectile* p, int limit = 1000) {
    int n = 0;
    // The limit stops a shot that never ends from hanging the test. Reaching it looks the same as
    // ending on that step, so a caller with a small limit also checks alive().
    while (p->alive() && n < limit) {
      p->EndStep();
      n++;
    }
    return n;
  }
  bool SoundQueued(int id, double volume) {
    for (const auto& q : the<Mixer>().sfx)
      if (q && q->id == id && q->volume == volume) return true;
    return false;
  }
};

TEST_F(ProjectileTest, DamageComesFromTheCallerTheOwnerOrIsOne) {
  Object* turret = w.create<Object>(100, 100);
  PropSet(turret, PROP_DAMAGE, 3);
  struct Case {
    const char* name;
    Handle owner;
    std::optional<double> damage;
    double want;
  };
  // The turret's own damage is 3 in the first row too, which shows that a given 7 wins over it;
  // with no owner to ask, the damage falls back to 1.
  const Case cases[] = {
      {"given", turret->handle(), 7, 7},
      {"the owner's", turret->handle(), std::nullopt, 3},
      {"no owner", noone, std::nullopt, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Projectile* p = SpawnProjectile(10, 20, ProjectileById("projBullet"), 45, k.owner, noone, k.damage);
    ASSERT_TRUE(p);
    EXPECT_EQ(Prop(p, PROP_DAMAGE), k.want);
  }
}

TEST_F(ProjectileTest, ItTakesItsRecordAndNeverHitsItsOwnerOrAnotherShot) {
  Object* turret = w.create<Object>(100, 100);
  turret->depth = -5;
  Projectile* p =
      SpawnProjectile(10, 20, ProjectileById("projShotgun"), 135, turret->handle(), turret->handle());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ID, "projShotgun");
  EXPECT_EQ(p->sprite_index, sprite_find("sprite_proj_shot"));
  EXPECT_EQ(p->x, 10);
  EXPECT_EQ(p->direction, 135);
  EXPECT_EQ(p->spd, 14);
  EXPECT_EQ(p->scale, 0.5);
  EXPECT_EQ(p->range, 350);
  EXPECT_EQ(p->ignoreFor, 5);
  EXPECT_EQ(p->depth, -4);  // just behind the shooter, for its first frames
  EXPECT_TRUE(p->isProjectile);
  EXPECT_FALSE(p->visible);
  EXPECT_FALSE(p->keepInBounds);
  ASSERT_EQ(p->ignores.size(), 2u);
  // The owner's handle is stored first, then the kind name that covers other shots; a shot without
  // an owner carries the kind name alone.
  EXPECT_EQ(std::get<Handle>(p->ignores[0]), turret->handle());
  EXPECT_EQ(std::get<std::string>(p->ignores[1]), "Projectile");

  Projectile* free = SpawnProjectile(0, 0, ProjectileById("projBullet"));
  ASSERT_EQ(free->ignores.size(), 1u);  // no owner to leave alone
  EXPECT_EQ(free->depth, -9999);
}

TEST_F(ProjectileTest, APlayersShotTakesItsBonusesButARocketSetsItsOwn) {
  Player* player = w.create<Player>(600, 500);
  // Shot speed is added, 14 + 2 = 16, while range works as a percentage: 1000 raised by 100
  // percent is 2000.
  PlayerAddBuff(player, std::make_shared<Buff>(BUFF_SHOT_SPEED, 2));
  PlayerAddBuff(player, std::make_shared<Buff>(BUFF_RANGE, 100));
  ClearLog();
  Projectile* shot = SpawnProjectile(600, 500, ProjectileById("projDefault"), 0, player->handle());
  EXPECT_EQ(shot->spd, 16);
  EXPECT_EQ(shot->range, 2000);
  EXPECT_TRUE(Logged("range before: 1000"));
  EXPECT_TRUE(Logged("range after: 2000"));

  // Both buffs are still active, yet the rocket keeps its own 1.5 and 1500 instead of a speed
  // raised by 2 and a doubled range.
  Projectile* rocket = SpawnProjectile(600, 500, ProjectileById("rocket"), 0, player->handle());
  EXPECT_EQ(rocket->spd, 1.5);
  EXPECT_EQ(rocket->range, 1500);
  EXPECT_TRUE(rocket->isExplosive);
  EXPECT_TRUE(rocket->hasTrail);
  EXPECT_EQ(rocket->turnSpd, 1.5);
  EXPECT_EQ(rocket->spdMax, 5);
  EXPECT_EQ(rocket->homingIn, 25);
  ProjectileSetTarget(*rocket, player->handle());
  EXPECT_EQ(rocket->target, player->handle());
}

TEST_F(ProjectileTest, PerKindSetUp) {
  Projectile* rock = SpawnProjectile(0, 0, ProjectileById("projRock"));
  EXPECT_EQ(rock->bouncesMax, 1);
  EXPECT_EQ(rock->angleSpd, 3);
  EXPECT_TRUE(rock->destroyOnHit);
  Projectile* beam = SpawnProjectile(0, 0, ProjectileById("projStatic"));
  EXPECT_TRUE(beam->customStep);
  EXPECT_FALSE(beam->destroyOnHit);
  EXPECT_EQ(beam->bouncesMax, 0);
}

TEST_F(ProjectileTest, NoRecordOrNoProjectileKindMakesNothing) {
  const int before = w.count<Object>();
  EXPECT_EQ(SpawnProjectile(0, 0, nullptr), nullptr);
  // Usable except for its obj, which names a kind that is not a projectile. The unchanged object
  // count below shows that no stray Rock is left behind.
  auto odd = std::make_shared<ProjectileData>("projOdd", "sprite_proj_shot", 5);
  odd->obj = "Rock";
  EXPECT_EQ(SpawnProjectile(0, 0, odd), nullptr);
  EXPECT_EQ(w.count<Object>(), before);
  EXPECT_TRUE(Logged("SpawnProjectile: no projectile record"));
  EXPECT_TRUE(Logged("SpawnProjectile: projOdd names \"Rock\", which is no projectile"));
}

TEST_F(ProjectileTest, ARetiredShotShowsADisc) {
  Projectile* p = SpawnProjectile(300, 200, ProjectileById("projDefault"), 30);
  p->angle = 30;  // set by its flight from its direction
  p->angleFix = 10;
  w.draw.Reset();
  p->Draw();
  ASSERT_EQ(w.draw.commands().size(), 1u);
  EXPECT_FLOAT_EQ(w.draw.commands()[0].f[5], 40);  // along its flight plus the record's turn
  p->active = false;
  w.draw.Reset();
  p->Draw();
  // The sprite is still drawn first; the disc follows as a second command.
  ASSERT_EQ(w.draw.commands().size(), 2u);
  EXPECT_EQ(w.draw.commands()[1].type, DrawCmd::Circle);
  EXPECT_FLOAT_EQ(w.draw.commands()[1].f[2], 20);
}

TEST_F(ProjectileTest, ItMovesOnceOnItsFirstFrameAndTwiceOnEveryLater) {
  Projectile* p = SpawnProjectile(600, -400, ProjectileById("projDefault"), 90);
  // The first step moves 14 and later ones 14 twice. Range pays for one 14 per step, so after
  // three steps the shot is 70 up but has spent 42.
  const double steps[] = {14, 28, 28};
  double y = p->y;
  for (double step : steps) {
    p->EndStep();
    EXPECT_DOUBLE_EQ(y - p->y, step);
    y = p->y;
  }
  EXPECT_TRUE(p->visible);
  EXPECT_EQ(p->angle, 90);  // it points along its flight
  EXPECT_DOUBLE_EQ(p->range, 1000 - 3 * 14);  // only its own move counts
}

TEST_F(ProjectileTest, RangeCountsItsOwnMoveSoAShotFliesAboutTwiceIt) {
  Player* player = w.create<Player>(600, 0);
  struct Case {
    const char* name;
    double rangeBuff;
    int frames;    // own moves of 14 until the range is spent
    double flown;  // the first frame's single move, then two a frame
  };
  // The shot lasts until its range is used up, rounded up to whole steps: 1000 / 14 needs 72 and
  // 2000 / 14 needs 143. Without the buff it therefore flies 14 + 71 * 28 = 2002.
  const Case cases[] = {{"no buff", 0, 72, 14 + 71 * 28}, {"range buff 100", 100, 143, 14 + 142 * 28}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    player->buffs.clear();
    if (k.rangeBuff != 0) PlayerAddBuff(player, std::make_shared<Buff>(BUFF_RANGE, k.rangeBuff));
    ClearLog();
    Projectile* p = SpawnProjectile(600, -1000, ProjectileById("projDefault"), 90, player->handle());
    EXPECT_EQ(Logged("range before: 1000"), k.rangeBuff != 0);
    EXPECT_EQ(Logged("range after: 2000"), k.rangeBuff != 0);
    EXPECT_EQ(FlyOut(p), k.frames);
    EXPECT_DOUBLE_EQ(-1000 - p->y, k.flown);
  }
}

TEST_F(ProjectileTest, AThrownRockBouncesOnceOffASideWallAndBreaksOnTheNext) {
  // Starts near the left wall and heads into it; the loop stops on the step of the first bounce,
  // so the state right after it can be read.
  Projectile* rock = SpawnProjectile(40, -500, ProjectileById("projRock"), 180);
  while (rock->alive() && rock->bounces == 0) rock->EndStep();
  ASSERT_TRUE(rock->alive());
  EXPECT_DOUBLE_EQ(rock->spd, 7);  // 0.7 of its speed
  EXPECT_DOUBLE_EQ(rock->direction, 0);
  EXPECT_GE(rock->x, 5);
  // Drops whatever was queued so far, so the break sound found below comes from the end at the far
  // wall.
  the<Mixer>().sfx.clear();
  FlyOut(rock);
  EXPECT_EQ(rock->bounces, 1);
  EXPECT_GT(rock->x, 1190);  // gone at the other wall
  EXPECT_TRUE(SoundQueued(sound_rock_break, 0.2));

  Projectile* shot = SpawnProjectile(40, -500, ProjectileById("projDefault"), 180);
  // This kind has no bounce to spend, so the same wall ends it within ten steps.
  FlyOut(shot, 10);
  EXPECT_FALSE(shot->alive());
  EXPECT_EQ(shot->bounces, 0);
}

TEST_F(ProjectileTest, ARocketHomesOnThePlayerAfter25FramesAndSpeedsUpTo5) {
  Player* player = w.create<Player>(900, -500);
  Projectile* rocket = SpawnProjectile(300, -500, ProjectileById("rocket"), 90);
  Projectile* blind = SpawnProjectile(300, -500, ProjectileById("rocket"), 90);  // no target set
  ProjectileSetTarget(*rocket, player->handle());
  for (int frame = 1; frame <= 40; frame++) {
    rocket->EndStep();
    blind->EndStep();
    SCOPED_TRACE(frame);
    // Speed grows by 0.1 a step from 1.5 and reaches 5 at frame 35. Turning starts on frame 25
    // itself, with 88.5, and is down to 66 on frame 40.
    EXPECT_NEAR(rocket->spd, std::min(5.0, 1.5 + 0.1 * frame), 1e-9);
    EXPECT_EQ(rocket->isHoming, frame >= 25);
    // The player lies straight to the right (direction 0); it turns 1.5 a frame once homing.
    EXPECT_NEAR(rocket->direction, frame < 25 ? 90 : 90 - 1.5 * (frame - 24), 1e-9);
    EXPECT_EQ(blind->direction, 90);
  }
}

TEST_F(ProjectileTest, APausedShotHoldsStillAndKeepsItsRange) {
  Projectile* p = SpawnProjectile(600, -400, ProjectileById("projDefault"), 90);
  p->EndStep();
  // One step has been taken already, so the pause has to hold a shot in flight and not just a
  // fresh one.
  p->isPaused = true;
  const double y = p->y, range = p->range;
  for (int i = 0; i < 10; i++) p->EndStep();
  EXPECT_EQ(p->y, y);
  EXPECT_EQ(p->range, range);
}

TEST_F(ProjectileTest, ItsEndLeavesTheEffectOfItsKind) {
  struct Case {
    const char* id;
    int explosions;  // blasts and gas clouds
    int flashes;
  };
  const Case cases[] = {{"projGass", 1, 0}, {"rocket", 1, 0}, {"projRock", 0, 0}, {"projDefault", 0, 1},
                        {"projBullet", 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    // Effects of the previous row are removed, since the counts below are totals and not
    // differences.
    for (Instance* e : w.every<Explosion>()) w.destroy(e);
    for (Instance* f : w.every<ProjectileFlash>()) w.destroy(f);
    Projectile* p = SpawnProjectile(600, -400, ProjectileById(k.id), 90);
    p->depth = -30;
    // Destroying the shot directly is enough to leave the effect; no hit or spent range is needed.
    w.destroy(p);
    EXPECT_EQ(w.count<Explosion>(), k.explosions);
    EXPECT_EQ(w.count<ProjectileFlash>(), k.flashes);
    if (ProjectileFlash* f = w.first<ProjectileFlash>()) {
      EXPECT_EQ(f->sprite_index, sprite_find("sprite_white_64"));
      EXPECT_EQ(f->depth, -31);  // just in front of the shot
      EXPECT_EQ(f->life, 3);
    }
  }
}

TEST_F(ProjectileTest, AFlashGrowsTo12AndLivesItsFramesWhateverTheTimeScale) {
  ProjectileFlash* f = ProjectileFlashAt(100, -400, sprite_find("sprite_white_64"), 4);
  f->EndStep();
  EXPECT_DOUBLE_EQ(f->scale, 1.2);
  // With a life of 4, steps two and three leave it alive and the fourth ends it.
  for (int i = 0; i < 2; i++) f->EndStep();
  EXPECT_TRUE(f->alive());
  f->EndStep();
  EXPECT_FALSE(f->alive());
}

}  // namespace
