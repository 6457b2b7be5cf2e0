#include "gameplay/world/projectile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/sprites.h"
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
  EXPECT_EQ(std::get<Handle>(p->ignores[0]), turret->handle());
  EXPECT_EQ(std::get<std::string>(p->ignores[1]), "Projectile");

  Projectile* free = SpawnProjectile(0, 0, ProjectileById("projBullet"));
  ASSERT_EQ(free->ignores.size(), 1u);  // no owner to leave alone
  EXPECT_EQ(free->depth, -9999);
}

TEST_F(ProjectileTest, APlayersShotTakesItsBonusesButARocketSetsItsOwn) {
  Player* player = w.create<Player>(600, 500);
  PlayerAddBuff(player, std::make_shared<Buff>(BUFF_SHOT_SPEED, 2));
  PlayerAddBuff(player, std::make_shared<Buff>(BUFF_RANGE, 100));
  ClearLog();
  Projectile* shot = SpawnProjectile(600, 500, ProjectileById("projDefault"), 0, player->handle());
  EXPECT_EQ(shot->spd, 16);
  EXPECT_EQ(shot->range, 2000);
  EXPECT_TRUE(Logged("range before: 1000"));
  EXPECT_TRUE(Logged("range after: 2000"));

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
  ASSERT_EQ(w.draw.commands().size(), 2u);
  EXPECT_EQ(w.draw.commands()[1].type, DrawCmd::Circle);
  EXPECT_FLOAT_EQ(w.draw.commands()[1].f[2], 20);
}

}  // namespace
