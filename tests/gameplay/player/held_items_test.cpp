/*
 * Covers what a character's hands and head can hold and how that changes. WeaponEquip makes the
 * held object from an item record, EquipById adds the rules around it (the same item ignored, hats
 * to the head, rocks thrown, drinks drunk), and QueueNextItem with CharNextItemUpdate delays such
 * a switch. DropItem, DropHat and PlayerStickDrop turn what is held or worn into loose or flying
 * objects, while WeaponUpdate and DrawWeapon place and paint the held one. Fresh rebuilds the
 * field between cases, because stats, sounds and the camera are shared by the whole game.
 */
#include "gameplay/player/held_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprites.h"
#include "foundation/config.h"
#include "foundation/camera.h"
#include "foundation/mixer.h"
#include "foundation/stats.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/melee.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/pickups.h"
#include "gameplay/world/projectile.h"
#include "support/world_fixture.h"

namespace {

using SoundList = std::vector<std::pair<int, double>>;  // (number, volume)

// The members are public because the lambdas in the case tables reach them through a HeldItemsTest
// reference, which a derived test may not do with protected ones.
class HeldItemsTest : public GameTest {
 public:
  void SetUp() override {
    StartGame();
    ClearField(GAME_WAITING);
    RunFrames(1);
    Fresh();
  }
  // A clear field with a new cat at (600, 500), holding what a new player holds (the phone).
  void Fresh() {
    // Stats, camera and sounds are put back by hand as well; the sounds go last, so that nothing
    // the new player or its animal requested is left in the list.
    GameClear();
    StatsClear();
    the<Camera>().zoomTarget = 1;
    the<Camera>().zoomSpeed = 0.05;
    c = w.create<Player>(600, 500);
    CharSet(*c, "cat");
    the<Mixer>().sfx.clear();
  }
  // Holds an item without the equip's sounds and rules, as a starting point.
  void Hold(const std::string& id) {
    // Goes straight to WeaponEquip, past EquipById, so tests start with the item held and an empty
    // sound list.
    WeaponEquip(*c, ItemById(id));
    the<Mixer>().sfx.clear();
  }
  // The sounds requested since the last look.
  SoundList Sounds() {
    SoundList out;
    // Entries in the mixer's list can be empty and are skipped; the list is then cleared so that a
    // later look sees only newer sounds.
    for (const auto& s : the<Mixer>().sfx)
      if (s) out.emplace_back(s->id, s->volume);
    the<Mixer>().sfx.clear();
    return out;
  }
  // Resolves the handle each time, so after a switch it gives the new object and not a pointer to
  // the old one.
  Weapon* Held() { return w.get<Weapon>(c->weapon); }
  bool Said(const std::string& line) const { return Logged(line); }
  std::vector<Projectile*> Shots() { return w.every<Projectile>(); }
  std::vector<Item*> Loose() { return w.every<Item>(); }

  Player* c = nullptr;
};

TEST_F(HeldItemsTest, EquipTable) {
  struct Case {
    const char* name;
    const char* held;  // held before
    const char* equip;
    // Also tells whether the previously held object must be gone: a hat or a repeated ID leaves it
    // in place.
    bool madeOne;       // a new held instance
    const char* nowId;  // held after
    SoundList sounds;
    std::function<void(HeldItemsTest&)> more;
  };
  const Case cases[] = {
      {"the same ID does nothing at all", "itemPhone", "itemPhone", false, "itemPhone", {}, {}},
      {"a silent hand item", "itemHandsDown", "itemPhone", true, "itemPhone", {}, {}},
      {"a drink clicks", "itemHandsDown", "itemHealth", true, "itemHealth", {{sound_equip, 0.3}}, {}},
      {"gem hands chime", "itemHandsDown", "itemGemHands", true, "itemGemHands", {{sound_gem, 0.5}}, {}},
      {"a hat is worn and the hands keep the phone",
       "itemPhone",
       "hatCowboy",
       false,
       "itemPhone",
       {{sound_hat, 0.3}},
       [](HeldItemsTest& t) {
         EXPECT_EQ(t.c->hatSprite, sprite_find("sprite_hat_cowboy"));
         EXPECT_EQ(Prop(t.c, PROP_ARMOR), 1);
         EquipById(*t.c, "hatViking");  // a second hat replaces the first, armor stays 1
         EXPECT_EQ(t.c->hat->ID, "hatViking");
         EXPECT_EQ(Prop(t.c, PROP_ARMOR), 1);
       }},
      {"a gun zooms in and takes aim",
       "itemHandsDown",
       "wpnRailgun",
       true,
       "wpnRailgun",
       {{sound_equip, 0.3}},
       [](HeldItemsTest& t) {
         Weapon* g = t.Held();
         EXPECT_TRUE(g->isWeapon);
         EXPECT_EQ(g->type, "weapon");
         // Guns and tools are remembered apart: taking a gun changes wpnItem and leaves workItem
         // at the wrench, and the chainsaw below does the opposite.
         EXPECT_EQ(t.c->wpnItem, "wpnRailgun");
         EXPECT_EQ(t.c->workItem, "wrench");
         // Zooms in to 1.2 at 0.01, a fifth of the speed that Fresh sets.
         EXPECT_EQ(the<Camera>().zoomTarget, 1.2);
         EXPECT_EQ(the<Camera>().zoomSpeed, 0.01);
         EXPECT_EQ(t.c->emotion.eyes, sprite_find("sprite_cat_eyes_aim"));
         EXPECT_EQ(t.c->emotion.mouth, sprite_find("sprite_mouth_aim"));
         // A time of 0 keeps the aiming face until something replaces it.
         EXPECT_EQ(t.c->emotion.time, 0);
         EXPECT_EQ(Prop(g, PROP_DAMAGE), 25);
         EXPECT_EQ(g->rate, 30);
         EXPECT_EQ(g->attackDelay, 30);
         EXPECT_EQ(g->charge, 60);  // the railgun's pause after it is taken
         EXPECT_EQ(g->tipDist, 200);
         EXPECT_EQ(g->tipOffset, 2);
         EXPECT_EQ(g->aimOffset, 12);
         EXPECT_EQ(g->spinAngle, 360);
         // A turn of 360 at 10 a frame makes the take spin last 36 frames.
         EXPECT_EQ(g->spinSpd, 10);
       }},
      {"a tool becomes the work item",
       "itemPhone",
       "chainsaw",
       true,
       "chainsaw",
       {{sound_equip, 0.3}},
       [](HeldItemsTest& t) {
         Weapon* tool = t.Held();
         EXPECT_TRUE(dynamic_cast<Melee*>(tool));
         EXPECT_TRUE(tool->isWeapon);
         EXPECT_EQ(t.c->workItem, "chainsaw");
         EXPECT_EQ(t.c->wpnItem, "wpnBlaster");
         EXPECT_EQ(tool->overlaySprite, sprite_find("sprite_tool_chainsaw_chain"));
         EXPECT_EQ(tool->overlayAnimSpd, 0.4);
         EXPECT_EQ(tool->lenOffSpd, 0.6);
         EXPECT_EQ(the<Camera>().zoomTarget, 1);
         EXPECT_EQ(t.c->emotion.eyes, sprite_find("sprite_cat_eyes_default"));
       }},
      {"an unknown ID takes the idle item",
       "itemPhone",
       "wpnLaserCannon",
       true,
       "itemHandsDown",
       {},
       [](HeldItemsTest& t) {
         // The fallback still counts as an equip: a new object is made and returned, but the idle
         // item makes no sound.
         EXPECT_TRUE(t.Said("EquipById: unknown item \"wpnLaserCannon\", taking \"itemHandsDown\""));
       }},
      {"a held rock is thrown toward the stick first",
       "itemRock",
       "wpnBlaster",
       true,
       "wpnBlaster",
       {{sound_equip, 0.3}},
       [](HeldItemsTest& t) {
         ASSERT_EQ(t.Shots().size(), 1u);
         const Projectile* rock = t.Shots()[0];
         EXPECT_EQ(rock->ID, "projRock");
         EXPECT_EQ(rock->ignoreFor, 5);  // it keeps the spawn's ignores: not its thrower, no shot
         ASSERT_EQ(rock->ignores.size(), 2u);
         EXPECT_EQ(std::get<Handle>(rock->ignores[0]), t.c->handle());
         EXPECT_EQ(Stat("rocksThrown"), 1);
       }},
      {"a hat leaves a held rock in the hands",
       "itemRock",
       "hatHelmet",
       false,
       "itemRock",
       {{sound_hat, 0.3}},
       [](HeldItemsTest& t) {
         // A hat goes to the head, so the rule that throws a rock when the hands change does not
         // apply.
         EXPECT_TRUE(t.Shots().empty());
         EXPECT_EQ(Stat("rocksThrown"), 0);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    Hold(k.held);
    // Kept as a handle, since the equip may destroy the object and exists() can still be asked
    // about it.
    const Handle before = c->weapon;
    Weapon* made = EquipById(*c, k.equip);
    EXPECT_EQ(made != nullptr, k.madeOne);
    EXPECT_EQ(c->itemId, k.nowId);
    ASSERT_TRUE(c->item);
    EXPECT_EQ(c->item->ID, k.nowId);
    ASSERT_TRUE(Held());
    EXPECT_EQ(Held()->ID, k.nowId);
    EXPECT_EQ(Held()->owner, c->handle());
    EXPECT_EQ(w.exists(before), !k.madeOne);  // the old held instance went
    // Exactly one held object, so neither a leftover nor a second copy stays in the world.
    EXPECT_EQ(w.count<Weapon>(), 1);
    EXPECT_EQ(Sounds(), k.sounds);
    if (k.more) k.more(*this);
  }
}

TEST_F(HeldItemsTest, AnEquipOfAnObjectThatHoldsNothingKeepsWhatIsHeld) {
  Hold("itemPhone");
  const int before = w.count<Object>();
  // The last argument names the object to make; a Rock is not a held item, so the equip must fail
  // before anything is made or removed.
  auto odd = std::make_shared<ItemData>("itemOdd", "sprite_item_phone", "", "Rock");
  EXPECT_EQ(WeaponEquip(*c, odd), nullptr);
  EXPECT_EQ(WeaponEquip(*c, nullptr), nullptr);
  EXPECT_EQ(c->itemId, "itemPhone");
  ASSERT_TRUE(Held());
  EXPECT_EQ(Held()->ID, "itemPhone");
  EXPECT_EQ(w.count<Object>(), before);  // no rock was made
  EXPECT_TRUE(Logged("WeaponEquip: itemOdd names \"Rock\", which is no held item"));
}

TEST_F(HeldItemsTest, QueueTable) {
  struct Case {
    const char* name;
    const char* held;
    std::function<void(Player&)> queue;
    int fireAt;  // the update on which the switch happens, 0 for never
    const char* nowId;
  };
  const Case cases[] = {
      {"after the default 30", "itemHandsDown", [](Player& p) { QueueNextItem(p, "wrench"); }, 30, "wrench"},
      {"after a zone's 20", "itemHandsDown", [](Player& p) { QueueNextItem(p, "wrench", 20); }, 20, "wrench"},
      {"a newer request replaces a pending one", "itemHandsDown",
       [](Player& p) {
         // The second request replaces both the item and the delay, so the switch comes on update
         // 5 and the wrench is not taken later, not even on update 20.
         QueueNextItem(p, "wrench", 20);
         QueueNextItem(p, "wpnBlaster", 5);
       },
       5, "wpnBlaster"},
      {"ignored while dead", "itemHandsDown",
       [](Player& p) {
         // Already dead when it asks, so the request is refused.
         p.dead = true;
         QueueNextItem(p, "wrench", 5);
       },
       0, "itemHandsDown"},
      {"dead before it fires", "itemHandsDown",
       [](Player& p) {
         QueueNextItem(p, "wrench", 5);
         // Dies after the request was taken, so the switch itself has to be held back too.
         p.dead = true;
       },
       0, "itemHandsDown"},
      {"nothing queued", "itemPhone", [](Player& p) { p.nextItemDelay = 5; }, 0, "itemPhone"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    Hold(k.held);
    k.queue(*c);
    for (int frame = 1; frame <= 40; frame++) {
      CharNextItemUpdate(*c);
      // With fireAt 20 the old item is expected on updates 1 to 19 and the new one from 20 on; a
      // fireAt of 0 expects the old one throughout.
      EXPECT_EQ(c->itemId, k.fireAt && frame >= k.fireAt ? k.nowId : k.held) << "update " << frame;
    }
  }
}

TEST_F(HeldItemsTest, AQueuedSwitchDrinksTheHeldDrinkFirst) {
  // Health of 1 under a maximum of 3 leaves room for the drink to show: 1 + 1 = 2.
  PropSet(c, PROP_MAX_HP, 3);
  PropSet(c, PROP_HP, 1, false);
  Hold("itemHealth");
  QueueNextItem(*c, "itemHandsDown", 1);
  CharNextItemUpdate(*c);
  EXPECT_EQ(c->itemId, "itemHandsDown");
  EXPECT_EQ(Prop(c, PROP_HP), 2);
  EXPECT_EQ(Stat("drinks"), 1);
  EXPECT_EQ(Sounds(), (SoundList{{sound_drink, 1}}));

  Hold("itemMaxHealth");
  QueueNextItem(*c, "itemHandsDown", 1);
  CharNextItemUpdate(*c);
  // The maximum goes from 3 to 4, and health jumps from 2 to 4 rather than by one.
  EXPECT_EQ(Prop(c, PROP_MAX_HP), 4);
  EXPECT_EQ(Prop(c, PROP_HP), 4);  // the new maximum, full
  EXPECT_EQ(Mod(10), 1);           // no more of these in the shops this run
  // This kind of drink does not add to the count, which stays at the first one's 1.
  EXPECT_EQ(Stat("drinks"), 1);
}

// A bought drink waits in the hands for the next switch; whatever takes the hands drinks it first, only
// once, and only a hat (which leaves the hands alone) or a drop leaves it undrunk.
TEST_F(HeldItemsTest, WhateverTakesTheHandsDrinksTheHeldDrinkFirst) {
  struct Case {
    const char* what;
    std::function<void(Player&)> take;
    double hp, drinks;
    const char* heldAfter;
  };
  const Case cases[] = {
      {"the queued switch", [](Player& p) {
         QueueNextItem(p, "itemHandsDown", 1);
         CharNextItemUpdate(p);
       }, 2, 1, "itemHandsDown"},
      {"a gem rock's zone takes the tool at once", [](Player& p) { p.StateSet("work"); }, 2, 1, "wrench"},
      {"an item picked up", [](Player& p) { EquipById(p, "itemRock"); }, 2, 1, "itemRock"},
      {"then the queued switch as well", [](Player& p) {
         // The pickup drinks it, and the switch that comes due afterwards finds the blaster in the
         // hands, so health stops at 2.
         QueueNextItem(p, "itemHandsDown", 1);
         EquipById(p, "wpnBlaster");
         CharNextItemUpdate(p);
       }, 2, 1, "itemHandsDown"},
      {"a hat leaves the hands alone", [](Player& p) { EquipById(p, "hatCowboy"); }, 1, 0, "itemHealth"},
      {"dropped, it falls unspent", [](Player& p) { DropItem(p); }, 1, 0, "itemHandsDown"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh();
    PropSet(c, PROP_MAX_HP, 3);
    PropSet(c, PROP_HP, 1, false);
    Hold("itemHealth");
    k.take(*c);
    EXPECT_EQ(Prop(c, PROP_HP), k.hp);
    EXPECT_EQ(Stat("drinks"), k.drinks);
    EXPECT_EQ(c->itemId, k.heldAfter);
  }
}

TEST_F(HeldItemsTest, DroppingLeavesTheEmptyHandsAlone) {
  for (const char* id : {"itemEmptyHands", "itemGemHands", "itemHandsDown"}) {
    SCOPED_TRACE(id);
    Hold(id);
    const Handle held = c->weapon;
    DropItem(*c);
    EXPECT_EQ(c->weapon, held);
    EXPECT_TRUE(Loose().empty());
  }
  // The blaster and the pickaxe have a separate sprite for lying loose, while the phone keeps the
  // one it is drawn with in the hands.
  struct Case {
    const char* id;
    const char* looseArt;
  };
  for (const Case& k :
       {Case{"itemPhone", "sprite_item_phone"}, Case{"itemHealth", "sprite_item_health"},
        Case{"wpnBlaster", "sprite_wpn_blaster_loose"}, Case{"pickaxe", "sprite_tool_pickaxe_loose"}}) {
    SCOPED_TRACE(k.id);
    for (Item* i : Loose()) w.destroy(i);
    c->dir = -1;
    c->depth = -20;
    Hold(k.id);
    // Moved away from the character's 600, 500 to show that the loose item starts where the held
    // one was.
    Held()->x = 640, Held()->y = 470;
    DropItem(*c);
    ASSERT_EQ(Loose().size(), 1u);
    const Item* loose = Loose()[0];
    EXPECT_EQ(loose->sprite_index, sprite_find(k.looseArt));
    EXPECT_EQ(loose->x, 640);
    EXPECT_EQ(loose->y, 470);
    EXPECT_EQ(loose->angleSpd, 1);  // against the facing
    EXPECT_EQ(loose->spd, 1);
    // Up is 90, and the launch strays at most 20 degrees to either side.
    EXPECT_GE(loose->direction, 70);
    EXPECT_LE(loose->direction, 110);
    EXPECT_FALSE(loose->isSolid);
    EXPECT_FALSE(loose->isPickup);
    EXPECT_EQ(loose->depth, -21);  // just in front of the character
    EXPECT_EQ(c->itemId, "itemHandsDown");
  }
}

TEST_F(HeldItemsTest, ARockDroppedAtDeathIsBothLeftLooseAndThrown) {
  Hold("itemRock");
  DropItem(*c);
  // A drink only falls, but a rock gives two objects: one lying loose and one in flight, counted
  // as a single throw.
  EXPECT_EQ(Loose().size(), 1u);
  EXPECT_EQ(Shots().size(), 1u);
  EXPECT_EQ(Stat("rocksThrown"), 1);
  EXPECT_EQ(c->itemId, "itemHandsDown");
}

TEST_F(HeldItemsTest, AFallenHatFliesOffTheHeadAndTheSlotEmpties) {
  EquipById(*c, "hatPolice");
  c->dir = -1;
  DropHat(*c);
  EXPECT_FALSE(c->hat);
  EXPECT_EQ(c->hatSprite, -1);
  EXPECT_EQ(Prop(c, PROP_ARMOR), 1);  // armor is the damage chain's business
  ASSERT_EQ(Loose().size(), 1u);
  const Item* hat = Loose()[0];
  EXPECT_NEAR(hat->x, 600, 1e-9);
  // The head point is 45 above the character's y of 500, and the hat starts 130 above that, at
  // 325.
  EXPECT_NEAR(hat->y, 455 - 130, 1e-9);
  EXPECT_TRUE(hat->customOrigin);
  EXPECT_EQ(hat->ox, 130);
  EXPECT_EQ(hat->oy, 110);
  EXPECT_EQ(hat->sprite_index, sprite_find("sprite_hat_police"));
  EXPECT_EQ(hat->angleSpd, -3);
  EXPECT_EQ(hat->spd, 4);
  EXPECT_EQ(hat->dir, -1);
  EXPECT_LT(hat->image_xscale, 0);
  EXPECT_GE(hat->direction, 70);
  EXPECT_LE(hat->direction, 110);
  // The hat lasts 90 frames: still there after 89, gone on the next.
  RunFrames(89);
  EXPECT_EQ(Loose().size(), 1u);
  RunFrames(1);
  EXPECT_TRUE(Loose().empty());

  DropHat(*c);  // bare-headed: nothing falls
  EXPECT_TRUE(Loose().empty());
}

TEST_F(HeldItemsTest, ThrowingARockByTheStick) {
  struct Case {
    bool buff;
    double damage, speed;
  };
  // The buff adds 10 to the damage and 2 to the speed.
  for (const Case& k : {Case{false, 15, 10}, Case{true, 25, 12}}) {
    SCOPED_TRACE(k.buff);
    Fresh();
    if (k.buff) PlayerAddBuff(c, std::make_shared<Buff>(BUFF_ROCK_THROW, 1));
    Hold("itemPhone");
    PlayerStickDrop(*c, 90);  // nothing to throw
    EXPECT_TRUE(Shots().empty());
    Hold("itemRock");
    PlayerStickDrop(*c, 90);
    ASSERT_EQ(Shots().size(), 1u);
    const Projectile* rock = Shots()[0];
    EXPECT_NEAR(rock->x, 600, 1e-9);
    // The rock starts 64 from the character along the throw: 90 is straight up, so only y changes,
    // to 436.
    EXPECT_NEAR(rock->y, 500 - 64, 1e-9);
    EXPECT_EQ(rock->direction, 90);
    EXPECT_EQ(Prop(rock, PROP_DAMAGE), k.damage);
    EXPECT_EQ(rock->spd, k.speed);
    EXPECT_TRUE(rock->ignores.empty());  // after 20 frames it may hit anything, its thrower too
    EXPECT_EQ(rock->ignoreFor, 20);
    EXPECT_EQ(rock->owner, c->handle());
    EXPECT_EQ(c->itemId, "itemHandsDown");
    EXPECT_EQ(Stat("rocksThrown"), 1);
  }
}

TEST_F(HeldItemsTest, FreeHandsAndThrowables) {
  EXPECT_TRUE(CharHasFreeHands(nullptr));
  // Only the record is cleared while the held object stays, so the answer comes from item and not
  // from weapon.
  c->item = nullptr;
  EXPECT_TRUE(CharHasFreeHands(c));  // nothing held
  struct Case {
    const char* id;
    bool free, throwable;
  };
  for (const Case& k :
       {Case{"itemHandsDown", true, false}, Case{"itemGemHands", true, false},
        Case{"itemPhone", false, false}, Case{"itemRock", false, true}, Case{"wrench", false, false}}) {
    SCOPED_TRACE(k.id);
    Hold(k.id);
    EXPECT_EQ(CharHasFreeHands(c), k.free);
    EXPECT_EQ(CharHasThrowable(*c), k.throwable);
    EXPECT_TRUE(CharHasItem(*c, k.id));
  }
}

TEST_F(HeldItemsTest, TheHandsHangMirroredAndShakesSettle) {
  Hold("itemPhone");  // 64 out at 25 degrees, swaying
  Weapon& phone = *Held();
  c->xprevious = 600, c->yprevious = 500;
  // Posed and pinned facing `dir`: the phone's offset from its holder.
  auto pin = [&](double dir) {
    c->dir = dir;
    // EndStep takes over the holder's side and WeaponUpdate then places the item, so the order
    // matters when the facing has just changed.
    phone.EndStep();
    WeaponUpdate(*c, phone);
    EXPECT_EQ(phone.dir, dir);
    EXPECT_EQ(phone.ownerAngle, c->finalAngle);
    return std::pair{phone.x - 600, phone.y - 500};
  };
  c->finalAngle = 10;
  pin(1);
  EXPECT_NEAR(phone.pointAngle, 10, 5.0001);  // plus the slow sway
  pin(-1);
  // The other side points the opposite way along the same axis: 10 - 180 = -170, give or take the
  // sway of 5.
  EXPECT_NEAR(phone.pointAngle, -170, 5.0001);
  // Facing left the hang point is the right one mirrored across the body's axis (with the clock's sway
  // and wiggle at rest: they turn both ways alike).
  c->finalAngle = 0;
  the<Config>().sin005 = the<Config>().sin01 = 0;
  const auto [rx, ry] = pin(1);
  const auto [lx, ly] = pin(-1);
  EXPECT_NEAR(lx, -rx, 1e-9);
  EXPECT_NEAR(ly, ry, 1e-9);
  EXPECT_GT(rx, 60);

  // A locked card flashes red and its item jerks, settling one unit a frame.
  CharItemLocked(*c);
  EXPECT_EQ(c->flashColor, 3490763);  // RGB 203, 67, 53
  EXPECT_EQ(c->flashCount, 2);
  EXPECT_EQ(c->flashDur, 10);
  EXPECT_EQ(phone.pinLenOff, 20);
  EXPECT_EQ(phone.pinDirOff, 40);
  // After 25 steps the length has gone from 20 to 0 and stopped there, while the turn has gone
  // from 40 to 15.
  for (int i = 0; i < 25; i++) WeaponUpdate(*c, phone);
  EXPECT_EQ(phone.pinLenOff, 0);
  EXPECT_EQ(phone.pinDirOff, 15);

  // While its holder rolls the item keeps its side.
  c->dir = 1;
  // Settles the phone on the right side first, because it was last posed facing left.
  phone.EndStep();
  // A roll distance above 0 makes EndStep keep the old side, though the holder now faces left.
  c->rollDist = 90;
  c->dir = -1;
  phone.EndStep();
  EXPECT_EQ(phone.dir, 1);
}

TEST_F(HeldItemsTest, AHeldItemIsDrawnFlippedAboutItsOwnAxis) {
  Hold("bat");  // drawn turned by -90 degrees times the facing
  Weapon& bat = *Held();
  bat.x = 620, bat.y = 480, bat.angle = 30, bat.dir = -1;
  w.draw.Reset();
  DrawWeapon(bat, 0x0000FF);
  ASSERT_EQ(w.draw.commands().size(), 1u);
  const DrawCmd& d = w.draw.commands()[0];
  EXPECT_EQ(d.id, sprite_find("sprite_tool_bat"));
  EXPECT_FLOAT_EQ(d.f[1], 620);
  EXPECT_FLOAT_EQ(d.f[3], 1);   // x scale
  EXPECT_FLOAT_EQ(d.f[4], -1);  // y scale: the facing
  // The bat's own turn is -90 * -1 = 90, added to its angle of 30.
  EXPECT_FLOAT_EQ(d.f[5], 120);
  EXPECT_EQ(d.color, 0x0000FF);

  Hold("chainsaw");  // its chain runs over it
  w.draw.Reset();
  DrawWeapon(*Held());
  DrawWeapon(*Held());
  // Each drawing gives two commands, the tool and then its chain, so indices 1 and 3 are the
  // chains.
  ASSERT_EQ(w.draw.commands().size(), 4u);
  EXPECT_EQ(w.draw.commands()[1].id, sprite_find("sprite_tool_chainsaw_chain"));
  EXPECT_FLOAT_EQ(w.draw.commands()[3].f[0], 0.4f);  // the chain's frame moves on at every drawing
}

}  // namespace
