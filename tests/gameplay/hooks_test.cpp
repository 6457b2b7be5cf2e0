#include <gtest/gtest.h>

#include <memory>

#include "engine/sprites.h"
#include "foundation/mixer.h"
#include "foundation/stats.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/items/item_records.h"
#include "gameplay/items/shops.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/object.h"
#include "gameplay/world/pickups.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

namespace {

class HooksTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    RunFrames(1);
  }
  Object* Make(const std::string& id, double x = 600, double y = 500) {
    Object* o = w.create<Object>(x, y);
    o->ID = id;
    return o;
  }
};

TEST_F(HooksTest, AnObjectTakesTheFirstFreeSlotOfItsKind) {
  Object* host = Make("rock");
  host->sid = 3;
  host->hooks = {std::make_shared<Hook>("slime"), std::make_shared<Hook>("spiderBot", 110, 120),
                 std::make_shared<Hook>("spiderBot", 50)};
  Object* a = Make("spiderBot");
  Object* b = Make("spiderBot");
  Object* c = Make("spiderBot");
  HookObjectTo(*a, host);
  HookObjectTo(*b, host);
  HookObjectTo(*c, host);
  EXPECT_EQ(a->hook, host->hooks[1]);  // the slime slot is not its kind
  EXPECT_EQ(b->hook, host->hooks[2]);
  EXPECT_EQ(c->hookedTo, noone);  // no slot left: it stays where it is
  EXPECT_EQ(c->hookId, 0);
  EXPECT_EQ(b->hookId, 3);

  // A slot whose occupant was destroyed is not offered again; only unhooking frees one.
  w.destroy(a);
  EXPECT_EQ(ObjectGetHookFor(*host, *c), nullptr);
  ObjectUnhook(*b);
  EXPECT_EQ(b->hookedTo, noone);
  EXPECT_FALSE(b->hook);
  EXPECT_EQ(b->hookId, 0);
  EXPECT_EQ(ObjectGetHookFor(*host, *c), host->hooks[2]);
  ObjectUnhook(*b);  // hanging on nothing: nothing happens
  EXPECT_EQ(ObjectGetHookFor(*host, *c), host->hooks[2]);
  HookObjectTo(*c, nullptr);  // no host: nothing
  EXPECT_EQ(c->hookedTo, noone);
}

TEST_F(HooksTest, MovingTheHostUsesTheHungObjectsAngle) {
  Object* host = Make("rock", 0, 0);
  host->angle = 45;  // ignored
  host->scale = 3;   // unscaled
  host->hooks = {std::make_shared<Hook>("slime", 100, 60)};
  Object* slime = Make("slime", 500, 500);
  slime->angle = 30;
  HookObjectTo(*slime, host, true);
  // 100 along 90 degrees from the host puts the slime straight above it.
  EXPECT_NEAR(host->x, 500, 1e-9);
  EXPECT_NEAR(host->y, 600, 1e-9);
}

class TouchTest : public HooksTest {
 protected:
  void SetUp() override {
    HooksTest::SetUp();
    GameRestart();
    player = w.first<Player>();  // the run's own
    player->x = 600;
    player->y = 500;
    the<Mixer>().sfx.clear();  // the spawn's sounds
  }
  Player* player = nullptr;
};

TEST_F(TouchTest, CollectingAGem) {
  StatSet("gems", 4);
  auto* gem = w.create<Gem>(600, 450);
  gem->scale = 1;  // grown in
  CharInteractWith(*player, *gem);
  EXPECT_EQ(Stat("gems"), 5);
  EXPECT_EQ(Stat("gemsCollected"), 1);
  EXPECT_EQ(the<Game>().strGems, "5");  // the HUD text in the same frame
  EXPECT_EQ(player->gemBump, 0.3);
  EXPECT_EQ(gem->destroyIn, 10);
  EXPECT_EQ(gem->depth, -9999);
  EXPECT_EQ(gem->scaleBump, 0.5);
  EXPECT_EQ(gem->angleSpd, -2);
  // The pickup sound at once with no spacing, and one of the milestone sounds 10 frames later.
  std::vector<std::pair<int, int>> queued;  // sound, delay
  for (const auto& q : the<Mixer>().sfx)
    if (q) queued.push_back({q->id, q->delay});
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0], std::make_pair(sound_gem_2, 0));  // "gemsCollected" is now 1: the second of the three
  EXPECT_TRUE(queued[1].first == sound_gem_milestone_1 || queued[1].first == sound_gem_milestone_2);
  EXPECT_EQ(queued[1].second, 10);
  const Handle h = gem->handle();
  RunFrames(9);
  EXPECT_TRUE(w.exists(h));
  EXPECT_NEAR(gem->scale, 0.1, 1e-9);  // shrinking away by 0.1 a frame
  RunFrames(1);
  EXPECT_FALSE(w.exists(h));
}

TEST_F(TouchTest, BeansLoosePickupsAndShops) {
  auto* bean = w.create<Bean>(600, 450);
  CharInteractWith(*player, *bean);
  EXPECT_EQ(bean->destroyIn, 2);
  EXPECT_EQ(bean->scaleBump, 0.5);
  EXPECT_TRUE(PlayerHasBuff(player, BUFF_RANGE));
  auto* second = w.create<Bean>(600, 450);
  CharInteractWith(*player, *second);
  EXPECT_EQ(player->buffs.size(), 1u);  // the buff is unique; the bean still goes
  EXPECT_EQ(second->destroyIn, 2);

  Object* item = Make("wpnUzi");
  item->isPickup = true;
  CharInteractWith(*player, *item);
  EXPECT_FALSE(item->alive());  // equipped and gone in the same frame

  Object* shop = w.create<Shop>(600, 450);
  shop->isPickup = true;  // a shop is left alone even so
  CharInteractWith(*player, *shop);
  EXPECT_TRUE(shop->alive());
  EXPECT_EQ(shop->destroyIn, 0);
}

TEST_F(TouchTest, ASpecialObjectTakesTheItemItAccepts) {
  // A held thing whose loose form is a plain loose item.
  const auto held = std::make_shared<ItemData>("wpnUzi", "sprite_gem_1", "sprite_gem_2", "Item");
  player->item = held;
  Object* stand = Make("stand");
  stand->hooks = {std::make_shared<Hook>(player->item->ID, 40)};
  stand->accepts = {"wpnShotgun"};
  stand->isSpecial = true;
  const int before = w.count<Object>();
  CharInteractWith(*player, *stand);
  EXPECT_EQ(w.count<Object>(), before);  // it does not accept this one

  stand->accepts.push_back("wpnUzi");
  CharInteractWith(*player, *stand);
  ASSERT_EQ(w.count<Object>(), before + 1);
  Object* loose = world().get<Object>(stand->hooks[0]->obj);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->ID, "wpnUzi");
  EXPECT_FALSE(loose->isPickup);
  EXPECT_EQ(loose->hookedTo, stand->handle());
  EXPECT_EQ(loose->sprite_index, sprite_find(held->freeSprite));
  EXPECT_EQ(player->itemId, "none");  // the hands are empty
}

TEST_F(TouchTest, TouchesThePlayersHead) {
  Object* rock = w.create<Object>(600, 300);
  rock->sprite_index = sprite_find("sprite_nrock_medium_1");
  w.destroy(player->hitbox);
  EXPECT_FALSE(ObjectTouchesPlayer(*rock));  // no head hitbox
  Object* head = w.create<Hitbox>(600, 360);
  head->sprite_index = sprite_find("sprite_controller_indicator");  // a disc of radius 61
  player->hitbox = head->handle();
  EXPECT_EQ(PlayerHitbox(), head);
  EXPECT_TRUE(ObjectTouchesPlayer(*rock));
  head->y = 600;
  EXPECT_FALSE(ObjectTouchesPlayer(*rock));
  w.destroy(player);
  head->y = 360;
  EXPECT_FALSE(ObjectTouchesPlayer(*rock));  // no player
}

}  // namespace
