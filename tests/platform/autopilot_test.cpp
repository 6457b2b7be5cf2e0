#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/items/shops.h"
#include "gameplay/player/held_items.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/rocks.h"
#include "gameplay/world/worm.h"
#include "platform/sim/autopilot.h"
#include "support/world_fixture.h"

namespace {

class AutopilotTest : public GameTest {
 protected:
  void SetUp() override { StartGameOnTitle(); }
  // Frames as the headless program runs them with --autopilot.
  void Play(int frames) {
    for (int i = 0; i < frames; i++) {
      pilot.Apply(w);
      RunFrames(1);
      tally.Count(w);
    }
  }
  // Plays the autopilot into a run, then clears what the behaviour under test must not meet: every danger,
  // enemy, worm and gem source. The player, or nullptr when no run got going.
  Player* StartCalmRun() {
    Play(300);
    if (!GameState("running")) return nullptr;
    for (Object* o : w.every<Object>())
      if (o->isDanger || o->Is<Enemy>() || o->Is<Worm>() || o->isGemSource) w.destroy(o);
    return w.first<Player>();
  }
  Autopilot pilot;
  RunTally tally;
};

TEST_F(AutopilotTest, StartsARunAndClimbsWithTheThumbstick) {
  Play(200);
  ASSERT_TRUE(GameState("running"));
  const Thumbstick* stick = w.first<Thumbstick>();
  ASSERT_NE(stick, nullptr) << "made by the camera's start sequence";
  EXPECT_TRUE(stick->isHeld);
  Play(1800);
  const Player* p = w.first<Player>();
  ASSERT_NE(p, nullptr);
  EXPECT_GT(Stat("dist"), 40) << "at least 8000 units up in half a minute";
  // Five blocks or more: which blocks come, and with them the count, moves with every random draw the
  // run makes (a merchant's blink, the particles), between five and six in this time.
  EXPECT_GE(tally.blocksPlaced, 5);
  EXPECT_EQ(tally.runsEnded, 0);
}

TEST_F(AutopilotTest, AfterARunEndsItGoesOnToTheNext) {
  Play(300);
  ASSERT_TRUE(GameState("running"));
  const Handle first = w.first<Player>()->handle();
  GameOver();  // as the damage chain ends a run
  Play(1);
  EXPECT_EQ(tally.runsEnded, 1);
  Play(200);
  EXPECT_TRUE(GameState("running"));
  ASSERT_NE(w.first<Player>(), nullptr);
  EXPECT_NE(w.first<Player>()->handle(), first);
  EXPECT_EQ(tally.runsEnded, 1);
}

// A run under way with a gem rock beside the player, the worm gone and nothing else dangerous about.
class MiningTest : public AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    p = StartCalmRun();
    ASSERT_NE(p, nullptr);
    rock = w.create<GemRock>(std::clamp(p->x + 300, 200.0, 1000.0), p->y);
    gem = rock->handle();
  }
  // Frames played until the rock is gone, at most `frames`; the farthest the player got from it meanwhile.
  double PlayBeside(int frames) {
    double farthest = 0;
    for (int i = 0; i < frames && w.exists(gem); i++) {
      Play(1);
      if (w.exists(gem)) farthest = std::max(farthest, point_distance(p->x, p->y, rock->x, rock->y));
    }
    return farthest;
  }
  Player* p = nullptr;
  GemRock* rock = nullptr;
  Handle gem;
};

TEST_F(MiningTest, BesideAGemRockItHoldsUntilTheToolHasMinedIt) {
  const double farthest = PlayBeside(900);
  EXPECT_FALSE(w.exists(gem));  // mined out
  EXPECT_LT(farthest, 512);     // it never flew out of the rock's zone
}

TEST_F(MiningTest, WithADangerNearItClimbsOn) {
  w.create<Mine>(p->x - 200, p->y - 100);
  const double farthest = PlayBeside(300);
  EXPECT_TRUE(w.exists(gem));
  EXPECT_GT(farthest, 1000);
}

// A run under way with a turret bot hanging ahead of the player, the worm gone and nothing else about.
class FightTest : public AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    p = StartCalmRun();
    ASSERT_NE(p, nullptr);
    bot = w.create<Bot>(std::clamp(p->x, 300.0, 900.0), p->y - 700)->handle();
  }
  Player* p = nullptr;
  Handle bot;
};

TEST_F(FightTest, ABotAheadIsFoughtUntilItDies) {
  const double kills = Stat("kills");
  const double startY = p->y;
  double highest = startY;
  for (int i = 0; i < 1500 && w.exists(bot); i++) {
    Play(1);
    highest = std::min(highest, p->y);
  }
  EXPECT_FALSE(w.exists(bot));
  EXPECT_EQ(Stat("kills"), kills + 1);
  EXPECT_GT(highest, startY - 1500) << "it stayed to fight instead of climbing past";
}

// A run under way with a merchant just above the player, selling one thing for 15 gems and one for 50;
// the worm gone and nothing else dangerous about.
class ShoppingTest : public AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    p = StartCalmRun();
    ASSERT_NE(p, nullptr);
  }
  // The merchant with its stock; `cheapFirst` puts the affordable item on the row's right.
  Shop* Merchant(bool cheapFirst) {
    Shop* shop = w.create<Shop>(std::clamp(p->x, 400.0, 800.0), p->y - 700);
    IventoryItem cheap(ItemById("hatCowboy"), Price(15, "gems")), dear(ItemById("wpnRailgun"), Price(50, "gems"));
    shop->inventory = cheapFirst ? std::vector<IventoryItem>{cheap, dear} : std::vector<IventoryItem>{dear, cheap};
    shop->inventoryCreated = true;  // this stock, not one of its own
    return shop;
  }
  Player* p = nullptr;
};

TEST_F(ShoppingTest, ItHoldsItsHeadOnWhatItCanAffordUntilItIsBought) {
  for (const bool cheapFirst : {true, false}) {
    SCOPED_TRACE(cheapFirst ? "the cheap item on the right" : "the cheap item on the left");
    StatSet("gems", 20);
    StatSet("purchases", 0);
    Shop* shop = Merchant(cheapFirst);
    const Handle it = shop->handle();
    for (int frame = 0; frame < 900 && Stat("purchases") == 0; frame++) Play(1);
    EXPECT_EQ(Stat("purchases"), 1);
    EXPECT_EQ(Stat("gems"), 5);
    EXPECT_EQ(p->hat, ItemById("hatCowboy"));
    EXPECT_NE(p->wpnItem, "wpnRailgun");
    Play(120);  // the shop closes and goes; the autopilot climbs on
    EXPECT_FALSE(w.exists(it));
    for (Object* o : w.every<Object>())
      if (o->isDanger || o->Is<Enemy>() || o->Is<Worm>() || o->isGemSource) w.destroy(o);
    DropHat(*p);  // bare-headed again for the next case
  }
}

TEST_F(ShoppingTest, WhatItCannotAffordItPassesBy) {
  StatSet("gems", 10);
  Shop* shop = Merchant(true);
  const double shopY = shop->y;
  int longestOnAnIcon = 0;
  for (int frame = 0; frame < 600 && p->y > shopY - 1500; frame++) {
    Play(1);
    for (Handle h : shop->items)
      if (const ShopItem* icon = w.get<ShopItem>(h)) longestOnAnIcon = std::max(longestOnAnIcon, int(icon->focusTime));
  }
  EXPECT_LT(longestOnAnIcon, 30) << "it does not stop at what it cannot pay for";
  EXPECT_EQ(Stat("purchases"), 0);
  EXPECT_GE(Stat("gems"), 10) << "nothing paid (it may pick up gems on the way)";
  EXPECT_LT(p->y, shopY - 1500) << "it climbed on past the shop";
}

// A row of rocks above the player with one way through at a side.
class HeadingTest : public AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    RunFrames(1);  // the playfield's edges
    p = w.create<Player>(600, -5000);
    PlayerHitboxUpdate(*p);  // the head, which the autopilot steers by
  }
  void Row(double from, double to) {
    for (double x = from; x <= to; x += 100) {
      Object* rock = w.create<Object>(x, -5400);
      rock->sprite_index = sprite_find("sprite_rock_round_6");
      ObjectSyncDrawn(*rock);
    }
  }
  Player* p = nullptr;
};

TEST_F(HeadingTest, ClearSkiesGoStraightUp) { EXPECT_NEAR(Autopilot::ChooseHeading(w, *p), 90, 3); }

TEST_F(HeadingTest, ItSteersForTheGapOnTheRight) {
  Row(0, 700);
  EXPECT_GT(lengthdir_x(1, Autopilot::ChooseHeading(w, *p)), 0.7);
}

TEST_F(HeadingTest, ItSteersForTheGapOnTheLeft) {
  Row(500, 1200);
  EXPECT_LT(lengthdir_x(1, Autopilot::ChooseHeading(w, *p)), -0.7);
}

}  // namespace
