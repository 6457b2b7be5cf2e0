/*
 * Checks how level records become objects: what the parameter, type, direction and mirroring of a
 * record change, and what an object has from creation alone. Most tests send a record through the
 * spawner with Place and read the object afterwards; the others create one directly, to see it
 * before set-up or to run ObjectSetup by hand. Several tests feed values outside a kind's table,
 * because the kinds differ there: some clamp to the nearest entry, others keep the sprite they
 * were created with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "engine/collision.h"
#include "engine/sprites.h"
#include "gameplay/effects/shadows.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/enemies/hugger.h"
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
  // The game is started and one frame run first, so records are placed into a running world.
  void SetUp() override {
    StartGame();
    RunFrames(1);
  }
  // A record of the kind as the spawner places it, unmirrored.
  Object* Place(const std::string& name, std::optional<int> p1, double angle = 0, int dir = 1, int type = -1,
                int moveDir = 1, bool mirror = false) {
    // An empty p1 stands for a record without the parameter, which differs from 0. The mirror flag
    // goes to the spawner and not into the record.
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
  // Keeps the order of the slots, which the tests compare as well and use to index the hooks.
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
    const char* spritePrefix;  // one of the class's variants
  };
  const std::vector<Case> cases = {
      {0, 2, 5, true, false, false, {}, "sprite_nrock_small_"},
      {1, 4, 10, true, false, false, {}, "sprite_nrock_small_medium_"},
      {2, 8, 25, false, true, false, {}, "sprite_nrock_medium_"},
      {3, 10, 40, false, true, false, {}, "sprite_nrock_medium_large_"},
      {4, 30, 50, false, true, true, {"slime", "spiderBot"}, "sprite_nrock_large_1"},
      {5, 30, 50, false, true, true, {"slime", "spiderBot"}, "sprite_nrock_large_2"},
      // Beyond the list: the small rock of the first set-up, which can no longer be picked up.
      {6, 2, 5, false, false, false, {}, "sprite_nrock_small_"},
      {8, 2, 5, false, false, false, {}, "sprite_nrock_small_"},
      // Below 0: taken as the first class.
      {-1, 2, 5, true, false, false, {}, "sprite_nrock_small_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("p1 " + std::to_string(c.p1));
    // The angle of 30.5 is deliberate: a random whole angle can't equal it, so the checks below
    // can tell a kept angle from a replaced one.
    Object* o = Place("nRock", c.p1, 30.5, -1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->weight, c.weight);
    EXPECT_EQ(Prop(o, PROP_MAX_HP), c.maxHp);
    // The rock starts at full health, so both properties must agree.
    EXPECT_EQ(Prop(o, PROP_HP), c.maxHp);
    EXPECT_EQ(o->canBePickedUp, c.pickedUp);
    EXPECT_EQ(o->canBeCover, c.cover);
    EXPECT_EQ(HookIds(*o), c.hooks);
    const std::string sprite = w.sprites.Get(o->sprite_index)->name;
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and not a match further in.
    EXPECT_EQ(sprite.rfind(c.spritePrefix, 0), 0u) << sprite;
    // The small prefix also fits names beginning with sprite_nrock_small_medium_, so a rock of the
    // next class would pass without this second check.
    if (std::string(c.spritePrefix) == "sprite_nrock_small_") {
      EXPECT_EQ(sprite.find("medium"), std::string::npos);
    }
    // The radius is half the shorter side of the chosen variant: a sprite of 80 by 60 would give
    // 30.
    EXPECT_EQ(o->radius, std::min(sprite_get_width(o->sprite_index), sprite_get_height(o->sprite_index)) / 2.0);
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
  // The value below the table is reported in the log as well as replaced by 0.
  EXPECT_TRUE(Logged("nRock: p1 -1 is out of its table; using 0"));
}

// Values 4 and 5 share weight, health and slot names but not the geometry of the slots, which has
// to fit two different sprites.
TEST_F(ObjectSetupTest, LargeRockSlotsByForm) {
  const Object* l1 = Place("nRock", 4);
  const Object* l2 = Place("nRock", 5);
  ASSERT_EQ(l1->hooks.size(), 2u);
  ASSERT_EQ(l2->hooks.size(), 2u);
  // Slot 0 is the slime and slot 1 the spider bot, in the order the size-class test fixes.
  const Hook& spider1 = *l1->hooks[1];
  const Hook& spider2 = *l2->hooks[1];
  EXPECT_EQ(spider1.length, 110);
  EXPECT_EQ(spider1.angle, 60);
  EXPECT_EQ(spider1.objAngle, -30);
  EXPECT_EQ(spider2.angle, 120);
  EXPECT_EQ(spider2.objAngle, 40);
  EXPECT_EQ(l2->hooks[0]->depth, -10);
}

// In the editor the rock mustn't change under the person placing it. A class that otherwise gets a
// random angle and facing keeps both here and takes a fixed sprite instead of a variant, while its
// weight still comes from the class.
TEST_F(ObjectSetupTest, RockInTheEditorKeepsItsAngleAndFacing) {
  auto* rock = w.create<nRock>(0, 0);
  rock->inEdit = true;
  rock->param1 = 1;
  rock->angle = 33;
  rock->dir = -1;
  // Set-up is called by hand because the rock was created directly and not placed from a record.
  ObjectSetup(*rock);
  EXPECT_EQ(rock->angle, 33);
  EXPECT_EQ(rock->dir, -1);
  EXPECT_EQ(rock->weight, 4);
  EXPECT_EQ(rock->sprite_index, sprite_find("sprite_nrock_small_medium_1"));  // the class's fixed editor look
}

TEST_F(ObjectSetupTest, ParametersByKind) {
  struct Case {
    const char* name;
    std::optional<int> p1;
    int type, moveDir;
    bool mirror;
    // The check takes the base type, and a case casts down to the kind its own name creates; a
    // cast that didn't match the name would read the wrong object.
    std::function<void(Object&)> check;
  };
  // For walls p1 is the scale with a lower limit of 1: 3 gives 3, while 0 and -4 both give 1. A
  // puffer's p1 is its number of turrets, also at least one, since the full circle is divided by
  // it.
  const std::vector<Case> cases = {
      {"Wall", 0, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 1); }},
      {"Wall", 3, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 3); }},
      {"WallStatic", 2, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 2); }},
      {"WallStatic", -4, -1, 1, false, [](Object& o) { EXPECT_EQ(o.scale, 1); }},
      {"Puffer", 4, 0, 1, false,
       [](Object& o) {
         auto& p = static_cast<Puffer&>(o);
         // Four turrets stand 360 / 4 = 90 degrees apart, and the turn is half of that step.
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
         // Type 1 is the moving mine. It goes left when moveDir is -1 or when the record is
         // mirrored, and right when neither holds; type 0 stands still and is off the rails.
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
    // Angle and facing are the same for all cases, so differences come only from the name, p1, the
    // type, the movement and the mirroring.
    Object* o = Place(c.name, c.p1, 0, 1, c.type, c.moveDir, c.mirror);
    ASSERT_NE(o, nullptr);
    c.check(*o);
  }
}

// Values outside the table go to its nearest end: 15 becomes 14 and -3 becomes 0. Only the last
// four variants carry a spider bot, with slot lengths alternating between 130 and 160.
TEST_F(ObjectSetupTest, StaticRockVariantsStayInTheirTableAndTheLargestCarrySpiderBots) {
  struct Case {
    int p1;
    size_t index;
    double hookLength;  // 0: no slot
  };
  const std::vector<Case> cases = {{0, 0, 0}, {5, 5, 0}, {10, 10, 0}, {11, 11, 130}, {12, 12, 160},
                                   {13, 13, 130}, {14, 14, 160}, {15, 14, 160}, {-3, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p1);
    auto* rock = static_cast<RockStatic*>(Place("RockStatic", c.p1));
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->sprite_index, rock->sprites[c.index]);
    EXPECT_EQ(rock->shadowSprite, rock->shadows[c.index]);
    // Sprites and shadows are two lists read with the same index. Comparing the names catches an
    // entry added to or moved in only one of them.
    EXPECT_EQ(w.sprites.Get(rock->shadowSprite)->name, w.sprites.Get(rock->sprite_index)->name + "_shadow");
    if (c.hookLength == 0) {
      EXPECT_TRUE(rock->hooks.empty());
    } else {
      ASSERT_EQ(rock->hooks.size(), 1u);
      EXPECT_EQ(rock->hooks[0]->ID, "spiderBot");
      EXPECT_EQ(rock->hooks[0]->length, c.hookLength);
    }
  }
  EXPECT_TRUE(Logged("RockStatic: p1 15 is out of its table; using 14"));
  // Before set-up: the medium rock and the sixth shadow.
  auto* fresh = w.create<RockStatic>(0, 0);
  EXPECT_EQ(fresh->sprite_index, sprite_find("sprite_rock_static_m3"));
  EXPECT_EQ(fresh->shadowSprite, fresh->shadows[5]);
}

// Unlike the static rocks, these kinds don't clamp to the last entry: with a table of n sprites, n
// as well as -1 leaves the first sprite in place.
TEST_F(ObjectSetupTest, SpriteVariantKindsKeepTheirSpriteOutsideTheTable) {
  for (const char* kind : {"Spikes", "GemRock", "WallGem", "Shadow", "RockRound"}) {
    SCOPED_TRACE(kind);
    Object* first = Place(kind, 1);
    // The cast gives null for a kind without a sprite table, which the next line turns into a
    // clear failure.
    auto* table = dynamic_cast<SpriteTable*>(first);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(first->sprite_index, table->sprites[1]);
    // The table's size is the first index past its end, so an off-by-one in the range check would
    // show here.
    Object* beyond = Place(kind, int(table->sprites.size()));
    EXPECT_EQ(beyond->sprite_index, table->sprites[0]);  // its creation's sprite stays
    Object* below = Place(kind, -1);
    EXPECT_EQ(below->sprite_index, table->sprites[0]);
  }
}

// Every kind a set can place shows a sprite with a collision shape, and solid shapes stay within the
// collision pass's touch reach (256 from the player, whose head sits 45 out) at size 1.
TEST_F(ObjectSetupTest, PlaceableKindsHaveArtWithinTouchReach) {
  for (const auto& k : w.kinds.all()) {
    if (!k->placeable) continue;
    SCOPED_TRACE(k->name);
    auto* o = static_cast<Object*>(w.create(0, 0, *k));
    if (auto* table = dynamic_cast<SpriteTable*>(o)) {
      // A negative index means the sprite's name wasn't found, so a misspelt entry fails here.
      for (int s : table->sprites) EXPECT_GE(s, 0);
    }
    if (auto* rock = dynamic_cast<RockStatic*>(o)) {
      for (int s : rock->shadows) EXPECT_GE(s, 0);
    }
    if (k->name == "MeteorSpawn") continue;  // an invisible marker
    ASSERT_GE(o->sprite_index, 0);
    if (!o->isSolid || k->name == "Wall" || k->name == "WallStatic") continue;  // walls touch at any distance
    // Placed at the origin at size 1 and unturned, so the mask's edges are distances from the
    // object's centre point.
    const Mask m = MaskPlace(o->sprite_index, 0, 0, 1, 1, 0);
    ASSERT_FALSE(m.empty());
    // Left and top lie on the negative side and are negated first: edges of -100 and 90 give a
    // reach of 100.
    const double reach = std::max({-m.left, m.right, -m.top, m.bottom});
    // With the head 45 out, 256 - 45 = 211 remain for the solid shape, so a limit of 160 leaves 51
    // to spare.
    EXPECT_LE(reach, 160);
  }
}

// The nest takes an angle of 30 but is drawn upright, so its correction is -30 and the two cancel
// out. The turn and the facing go to the rock beneath it.
TEST_F(ObjectSetupTest, HuggerNestIsDrawnUnturnedAndTurnsItsRock) {
  auto* nest = static_cast<HuggerNest*>(Place("HuggerNest", std::nullopt, 30, -1));
  auto* rock = w.get<Rock>(nest->rock);  // the one it sits on, made with it
  ASSERT_NE(rock, nullptr);
  // Placing has already set the nest up; running it again must give the same correction and not
  // add another -30.
  ObjectSetup(*nest);
  EXPECT_EQ(nest->angleFix, -30);
  EXPECT_EQ(rock->angle, 30);
  EXPECT_EQ(rock->dir, -1);
}

// These objects are created without a record, so the values are those of creation alone, before
// set-up could change them.
TEST_F(ObjectSetupTest, CreationValuesOfTheStaticObstacles) {
  auto* fixed = w.create<RockStatic>(0, 0);
  EXPECT_EQ(fixed->ID, "staticRock");
  EXPECT_TRUE(fixed->isStatic);
  EXPECT_FALSE(fixed->canBeDamaged);
  EXPECT_FALSE(fixed->keepInBounds);
  EXPECT_EQ(fixed->weight, 100);
  EXPECT_EQ(fixed->depth, 5);
  // Fifteen sprites make 14 the highest valid p1, the value that larger ones are clamped to.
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
