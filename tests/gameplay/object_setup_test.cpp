#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/properties.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object_setup.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

namespace {

class ObjectSetupTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    RunFrames(1);
  }
  // A record of the kind as the spawner places it, unmirrored.
  Object* Place(const std::string& name, std::optional<int> p1, double angle = 0, int dir = 1, int type = -1,
                int moveDir = 1, bool mirror = false) {
    ObjData r;
    r.name = name;
    r.x = 0.5;
    r.y = 100;
    r.angle = angle;
    r.dir = dir;
    r.moveDir = moveDir;
    r.type = type;
    r.p1 = p1;
    return SpawnFromData(r, mirror);
  }
  std::vector<std::string> HookIds(const Object& o) {
    std::vector<std::string> ids;
    for (const auto& h : o.hooks) ids.push_back(h->ID);
    return ids;
  }
};

TEST_F(ObjectSetupTest, FloatingRockSizeClasses) {
  struct Case {
    int p1;
    double weight, maxHp;
    bool pickedUp, cover, keepsAngle;
    std::vector<std::string> hooks;
  };
  const std::vector<Case> cases = {
      {0, 2, 5, true, false, false, {}},
      {1, 4, 10, true, false, false, {}},
      {2, 8, 25, false, true, false, {}},
      {3, 10, 40, false, true, false, {}},
      {4, 30, 50, false, true, true, {"slime", "spiderBot"}},
      {5, 30, 50, false, true, true, {"slime", "spiderBot"}},
      // Beyond the list: the small rock of the first set-up, which can no longer be picked up.
      {6, 2, 5, false, false, false, {}},
      {8, 2, 5, false, false, false, {}},
      // Below 0: taken as the first class.
      {-1, 2, 5, true, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("p1 " + std::to_string(c.p1));
    Object* o = Place("nRock", c.p1, 30.5, -1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->weight, c.weight);
    EXPECT_EQ(Prop(o, PROP_MAX_HP), c.maxHp);
    EXPECT_EQ(Prop(o, PROP_HP), c.maxHp);
    EXPECT_EQ(o->canBePickedUp, c.pickedUp);
    EXPECT_EQ(o->canBeCover, c.cover);
    EXPECT_EQ(HookIds(*o), c.hooks);
    if (c.keepsAngle) {
      EXPECT_EQ(o->angle, 30.5);
      EXPECT_EQ(o->dir, -1);
    } else {
      // A fresh random whole angle and facing replace the record's.
      EXPECT_EQ(o->angle, std::floor(o->angle));
      EXPECT_TRUE(o->angle >= 0 && o->angle <= 360);
      EXPECT_TRUE(o->dir == 1 || o->dir == -1);
    }
  }
  EXPECT_TRUE(Logged("nRock: p1 -1 is out of its table; using 0"));
}

TEST_F(ObjectSetupTest, LargeRockSlotsByForm) {
  const Object* l1 = Place("nRock", 4);
  const Object* l2 = Place("nRock", 5);
  ASSERT_EQ(l1->hooks.size(), 2u);
  ASSERT_EQ(l2->hooks.size(), 2u);
  const Hook& spider1 = *l1->hooks[1];
  const Hook& spider2 = *l2->hooks[1];
  EXPECT_EQ(spider1.length, 110);
  EXPECT_EQ(spider1.angle, 60);
  EXPECT_EQ(spider1.objAngle, -30);
  EXPECT_EQ(spider2.angle, 120);
  EXPECT_EQ(spider2.objAngle, 40);
  EXPECT_EQ(l2->hooks[0]->depth, -10);
}

TEST_F(ObjectSetupTest, RockInTheEditorKeepsItsAngleAndFacing) {
  auto* rock = w.create<nRock>(0, 0);
  rock->inEdit = true;
  rock->param1 = 1;
  rock->angle = 33;
  rock->dir = -1;
  ObjectSetup(*rock);
  EXPECT_EQ(rock->angle, 33);
  EXPECT_EQ(rock->dir, -1);
  EXPECT_EQ(rock->weight, 4);
}

TEST_F(ObjectSetupTest, ParametersByKind) {
  struct Case {
    const char* name;
    std::optional<int> p1;
    int type, moveDir;
    bool mirror;
    std::function<void(Object&)> check;
  };
  const std::vector<Case> cases = {
      {"Wall", 0, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 1); }},
      {"Wall", 3, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 3); }},
      {"WallStatic", 2, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 2); }},
      {"WallStatic", -4, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 1); }},
      {"Puffer", 4, 0, 1, false,
       [](Object& o) {
         auto& p = static_cast<Puffer&>(o);
         EXPECT_EQ(p.turretStep, 90);
         EXPECT_EQ(p.turretTurn, 45);
       }},
      // No turrets or fewer: one, so the step is a number.
      {"Puffer", 0, 0, 1, false, [](Object& o) { EXPECT_EQ(static_cast<Puffer&>(o).turretStep, 360); }},
      {"Puffer", -2, 0, 1, false, [](Object& o) { EXPECT_EQ(static_cast<Puffer&>(o).turretCount, 1); }},
      {"Puffer", std::nullopt, 0, 1, false, [](Object& o) { EXPECT_EQ(static_cast<Puffer&>(o).turretCount, 1); }},
      {"RocketAlien", 3, -1, 1, false, [](Object& o) { EXPECT_EQ(static_cast<RocketAlien&>(o).shotCountMax, 3); }},
      {"Mine", std::nullopt, 1, -1, false,
       [](Object& o) {
         EXPECT_EQ(o.spd, 4);
         EXPECT_EQ(o.direction, 180);
         EXPECT_EQ(o.colPriority, 100);
         EXPECT_TRUE(o.onRails);
       }},
      {"Mine", std::nullopt, 1, 1, true, [](Object& o) { EXPECT_EQ(o.direction, 180); }},  // mirrored: leftward
      {"Mine", std::nullopt, 1, 1, false, [](Object& o) { EXPECT_EQ(o.direction, 0); }},
      {"Mine", std::nullopt, 0, 1, false,
       [](Object& o) {
         EXPECT_EQ(o.spd, 0);
         EXPECT_FALSE(o.onRails);
       }},
      // A kind that ignores p1 ignores it.
      {"Gem", 99, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " p1 " + (c.p1 ? std::to_string(*c.p1) : "none"));
    Object* o = Place(c.name, c.p1, 0, 1, c.type, c.moveDir, c.mirror);
    ASSERT_NE(o, nullptr);
    c.check(*o);
  }
}

TEST_F(ObjectSetupTest, StaticRockVariantsStayInTheirTable) {
  for (auto [p1, index] : std::vector<std::pair<int, size_t>>{{0, 0}, {14, 14}, {15, 14}, {-3, 0}}) {
    auto* rock = static_cast<RockStatic*>(Place("RockStatic", p1));
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->sprite_index, rock->sprites[index]) << p1;
    EXPECT_EQ(rock->shadowSprite, rock->shadows[index]) << p1;
  }
  EXPECT_TRUE(Logged("RockStatic: p1 15 is out of its table; using 14"));
}

TEST_F(ObjectSetupTest, HuggerNestIsDrawnUnturnedAndTurnsItsRock) {
  auto* nest = static_cast<HuggerNest*>(Place("HuggerNest", std::nullopt, 30, -1));
  auto* rock = w.create<Rock>(0, 0);
  nest->rock = rock->handle();
  ObjectSetup(*nest);
  EXPECT_EQ(nest->angleFix, -30);
  EXPECT_EQ(rock->angle, 30);
  EXPECT_EQ(rock->dir, -1);
}

TEST_F(ObjectSetupTest, CreationValuesOfTheStaticObstacles) {
  auto* fixed = w.create<RockStatic>(0, 0);
  EXPECT_EQ(fixed->ID, "staticRock");
  EXPECT_TRUE(fixed->isStatic);
  EXPECT_FALSE(fixed->canBeDamaged);
  EXPECT_FALSE(fixed->keepInBounds);
  EXPECT_EQ(fixed->weight, 100);
  EXPECT_EQ(fixed->depth, 5);
  EXPECT_EQ(fixed->sprites.size(), 15u);
  auto* gemRock = w.create<GemRock>(0, 0);
  EXPECT_EQ(Prop(gemRock, PROP_HP), 50);  // above its maximum of 40 until the first hit
  EXPECT_EQ(Prop(gemRock, PROP_MAX_HP), 40);
  EXPECT_EQ(gemRock->charActState, "work");
  auto* gem = w.create<Gem>(0, 0);
  EXPECT_EQ(gem->scale, 0);
  EXPECT_EQ(gem->depth, -99);
  EXPECT_TRUE(gem->isPickup);
  auto* spikes = w.create<Spikes>(0, 0);
  EXPECT_TRUE(spikes->isDanger);
  EXPECT_EQ(spikes->kbPower, 0);
}

}  // namespace
