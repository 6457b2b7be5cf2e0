/*
 * Checks how a player is tied to a nearby object, takes over the state and held item that object
 * asks for, and is let go again. The tie is player->target, which holds the zone object's handle;
 * Bound reads it, and playerInZone is the object's own side of it. Some tests go through whole
 * GameCollisions passes, while others call CharEntersActZone, CharUpdateActZone or
 * CharLeaveActZone directly to control distance and frame count exactly. Two tables then pin down
 * how item keys resolve and which zone values each kind starts with.
 */
#include "gameplay/world/action_zones.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gameplay/collision/collision_scene.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/enemies/hive.h"
#include "gameplay/enemies/slime.h"
#include "gameplay/items/shops.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/worm.h"

namespace {

class ZoneTest : public CollisionScene {
 protected:
  void SetUp() override {
    CollisionScene::SetUp();
    player = MakePlayer(cx, cy);
  }
  // The player placed `dist` to the right of o (outside every touch), then one zone check.
  void StandOff(const Object& o, double dist) {
    // The position is written anew on every call, so a loop of n calls counts as n frames at
    // exactly the same distance, with no collision pass in between.
    player->x = o.x + dist;
    player->y = o.y;
    CharUpdateActZone(*player);
  }
  // Handles are compared, so this is false both for a free player and for one tied to another
  // object.
  bool Bound(const Object& o) const { return player->target == o.handle(); }
  Player* player = nullptr;
};

TEST_F(ZoneTest, AGemRockBindsThePlayerToWorkWithItsTool) {
  // Needed for the last two checks: binding to a gem rock also changes the worm's spdMod and
  // spdModEnd.
  Worm* worm = w.create<Worm>(cx, cy + 2000);
  GemRock* rock = Make<GemRock>(cx + 400, cy);
  GameCollisions();
  ASSERT_TRUE(Bound(*rock));
  EXPECT_TRUE(player->State("work"));
  EXPECT_EQ(rock->state, StateValue("idle"));
  EXPECT_TRUE(rock->playerInZone);
  EXPECT_EQ(rock->target, player->handle());
  EXPECT_DOUBLE_EQ(rock->scaleBump, 0.1);
  // The tool comes out at once through the state change; the queued one in 20 frames changes nothing.
  EXPECT_EQ(player->itemId, "wrench");
  EXPECT_EQ(player->nextItem, "wrench");
  EXPECT_EQ(player->nextItemDelay, 20);
  EXPECT_EQ(worm->spdMod, 0.5);
  EXPECT_EQ(worm->spdModEnd, 180);
}

TEST_F(ZoneTest, LeavingAWorkZoneKeepsTheBindingFor30FramesAndTheNextEndsIt) {
  struct Case {
    const char* name;
    int framesOut;
    bool bound;
  };
  // The rows sit on both sides of the limit: 30 checks beyond the radius are tolerated, the 31st
  // unbinds.
  const Case cases[] = {{"30 frames beyond", 30, true}, {"the 31st frame beyond", 31, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GemRock* rock = Make<GemRock>(cx + 400, cy);
    CharEntersActZone(*player, *rock, 400);
    EmotionSet(*player, EYES_STRAIN, MOUTH_WINDUP, 500);  // the tool's wind-up face
    // A gem rock's charActRadius is 512 with no expansion, so 513 is just outside.
    for (int i = 0; i < k.framesOut; i++) StandOff(*rock, 513);
    EXPECT_EQ(Bound(*rock), k.bound);
    EXPECT_EQ(player->State("work"), k.bound);
    if (!k.bound) {
      EXPECT_TRUE(player->State("idle"));
      EXPECT_FALSE(rock->playerInZone);
      EXPECT_EQ(player->nextItem, "itemHandsDown");
      EXPECT_EQ(player->nextItemDelay, 30);
      // Leaving drops the wind-up face at once, although its time was set to 500.
      EXPECT_EQ(player->emotion.eyes, CharGetEyes(*player, EYES_DEFAULT));
      EXPECT_EQ(player->emotion.time, 0);
    }
    // The first row ends with the player still bound, and a bound player cannot enter another
    // zone, so it is released before the next row's rock.
    CharLeaveActZone(*player);
    w.destroy(rock);
  }
}

TEST_F(ZoneTest, ComingBackWithinTheZoneStartsTheCountAgain) {
  Bot* bot = Make<Bot>(cx + 400, cy);
  CharEntersActZone(*player, *bot, 400);
  // The bot's charActRadius is 1200: 1201 is outside and 1199 inside. These 30 frames use up the
  // whole allowance, so without the reset that follows, the very next frame outside would unbind.
  for (int i = 0; i < 30; i++) StandOff(*bot, 1201);
  StandOff(*bot, 1199);
  EXPECT_EQ(player->outOfActZone, 0);
  for (int i = 0; i < 30; i++) StandOff(*bot, 1201);
  EXPECT_TRUE(Bound(*bot));
  StandOff(*bot, 1201);
  EXPECT_FALSE(Bound(*bot));
}

TEST_F(ZoneTest, AShopZoneNeverEndsByDistanceOnlyByItsRemoval) {
  Shop* shop = Make<Shop>(cx + 400, cy);
  GameCollisions();
  ASSERT_TRUE(Bound(*shop));
  EXPECT_TRUE(player->State("idle"));
  EXPECT_EQ(player->nextItem, "itemGemHands");
  EXPECT_TRUE(shop->playerInZone);

  StandOff(*shop, 768);  // 512 and its expansion of 256: still near
  EXPECT_TRUE(shop->playerInZone);
  // Far more than the 31 frames that end a work zone. Only playerInZone falls; the target stays.
  for (int i = 0; i < 100; i++) StandOff(*shop, 5000);
  EXPECT_TRUE(Bound(*shop));
  EXPECT_FALSE(shop->playerInZone);
  StandOff(*shop, 100);  // back: binding needs an unbound player, so it stays unset
  EXPECT_FALSE(shop->playerInZone);

  w.destroy(shop);
  // The binding is not cleared by the removal alone in this test: an update follows, after which
  // the target is noone and the hands-down item is queued.
  CharUpdateActZone(*player);
  EXPECT_EQ(player->target, noone);
  EXPECT_EQ(player->nextItem, "itemHandsDown");
}

TEST_F(ZoneTest, OnlyAFreeLivingPlayerBindsAndOnlyToAZoneWithAnItem) {
  struct Case {
    const char* name;
    // Sets up the one obstacle of the row; the third argument is an unrelated object the player
    // can already be tied to.
    std::function<void(Player&, Object& zone, const Object& elsewhere)> before;
  };
  const Case cases[] = {
      {"already bound", [](Player& p, Object&, const Object& elsewhere) { p.target = elsewhere.handle(); }},
      {"dead", [](Player& p, Object&, const Object&) { p.dead = true; }},
      {"a zone whose item is none", [](Player&, Object& zone, const Object&) { zone.charActItem = "none"; }},
  };
  Object* elsewhere = Make<Object>(cx, cy - 3000);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GemRock* rock = Make<GemRock>(cx + 400, cy);
    const Handle before = player->target;
    k.before(*player, *rock, *elsewhere);
    // Read after the obstacle is in place, because the "already bound" row has a target of its own
    // that must survive. The earlier value is what the clean-up restores.
    const Handle held = player->target;
    CharEntersActZone(*player, *rock, 400);
    EXPECT_EQ(player->target, held);
    EXPECT_FALSE(player->State("work"));
    EXPECT_FALSE(rock->playerInZone);
    player->target = before;
    player->dead = false;
    w.destroy(rock);
  }
}

TEST_F(ZoneTest, InCombatPassingAGemRockBindsNothing) {
  Bot* bot = Make<Bot>(cx + 1000, cy);
  GameCollisions();
  ASSERT_TRUE(player->State("combat"));
  // Nearer than the bot and within its own radius of 512, so distance is not what keeps it from
  // taking the player.
  GemRock* rock = Make<GemRock>(cx - 300, cy);
  GameCollisions();
  EXPECT_TRUE(Bound(*bot));
  EXPECT_FALSE(rock->playerInZone);
}

TEST_F(ZoneTest, ARemovedEnemyUnbindsAndTheNextInRangeTakesThePlayerBack) {
  Bot* near = Make<Bot>(cx + 300, cy);
  Bot* other = Make<Bot>(cx - 1000, cy);
  GameCollisions();
  ASSERT_TRUE(Bound(*near));
  w.destroy(near);
  // This pass only releases the player, even though the other bot is in range at 1000. Binding to
  // that one takes a further pass.
  GameCollisions();
  EXPECT_EQ(player->target, noone);
  EXPECT_TRUE(player->State("idle"));
  GameCollisions();
  EXPECT_TRUE(player->State("combat"));
  EXPECT_TRUE(Bound(*other));
  EXPECT_EQ(player->nextItem, "wpnBlaster");
  EXPECT_EQ(player->nextItemDelay, 20);
}

TEST_F(ZoneTest, AZoneNamesItsItemByRoleOrById) {
  player->wpnItem = "wpnUzi";
  player->workItem = "pickaxe";
  struct Case {
    const char* key;
    const char* queued;
  };
  // "weapon" resolves to wpnItem and "meleeWeapon" to workItem; other keys, "none" included, are
  // queued unchanged.
  const Case cases[] = {{"weapon", "wpnUzi"}, {"meleeWeapon", "pickaxe"}, {"itemGemHands", "itemGemHands"},
                        {"none", "none"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    QueueZoneItem(*player, k.key);
    EXPECT_EQ(player->nextItem, k.queued);
    EXPECT_EQ(player->nextItemDelay, 20);
  }
}

TEST_F(ZoneTest, EachKindTakesItsZoneFromItsOwnSetUp) {
  struct Case {
    const char* kind;
    // The act fields are the object's half of the zone, the charAct fields the player's half. The
    // two can differ, as for the hive: "armed" within 1500, but the player in "combat" within
    // 1000.
    const char* actState;
    double actRadius;
    const char* charActState;
    const char* charActItem;
    double charActRadius, expansion;
  };
  const Case cases[] = {
      {"GemRock", "idle", 512, "work", "meleeWeapon", 512, 0},
      {"WallGem", "idle", 512, "work", "meleeWeapon", 512, 0},
      {"Shop", "idle", 512, "idle", "itemGemHands", 512, 256},
      {"Atm", "idle", 512, "idle", "itemGemHands", 512, 256},
      {"Adtm", "idle", 512, "idle", "itemHandsDown", 512, 256},
      {"Bot", "combat", 1500, "combat", "weapon", 1200, 0},
      {"Puffer", "combat", 1500, "combat", "weapon", 1200, 0},
      {"SpiderBot", "combat", 1200, "combat", "weapon", 1200, 0},
      {"RocketAlien", "combat", 1300, "combat", "weapon", 1200, 0},
      {"Bee", "combat", 1000, "combat", "weapon", 900, 0},
      {"Hive", "armed", 1500, "combat", "weapon", 1000, 0},
      {"DummyBot", "wait", 1500, "combat", "weapon", 1500, 0},
      {"Slime", "combat", 350, "idle", "none", 1280, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    auto* o = static_cast<Object*>(w.create(cx, cy, k.kind));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->actState, k.actState);
    EXPECT_EQ(o->actRadius, k.actRadius);
    EXPECT_EQ(o->charActState, k.charActState);
    EXPECT_EQ(o->charActItem, k.charActItem);
    EXPECT_EQ(o->charActRadius, k.charActRadius);
    EXPECT_EQ(o->zoneExpansion, k.expansion);
  }
}

TEST_F(ZoneTest, ARestingSlimeNeverBindsButOnceItHasStruckItIsAFight) {
  // At 1000 the slime is inside its charActRadius of 1280, so what prevents binding is its item
  // "none". Being the source of damage to the idle player turns its zone into a combat one, and
  // the next pass binds.
  Slime* slime = Make<Slime>(cx + 1000, cy);
  GameCollisions();
  EXPECT_EQ(player->target, noone);
  EXPECT_TRUE(player->State("idle"));
  ObjectDamage(*player, 1, slime);
  GameCollisions();
  EXPECT_TRUE(player->State("combat"));
  EXPECT_TRUE(Bound(*slime));
}

}  // namespace
