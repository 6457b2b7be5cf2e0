/*
 * Checks how objects are pushed around, how gems drop and which player PlayerGet returns. Kb, Push
 * and Knockback write the kbSpd, kbSpdHold, kbDir and noControlFor fields; the tests read those
 * straight after the call, or run frames to watch the slide play out. Gem tests call DropGem or
 * destroy a GemRock and read the gems then in the world. Rows of a table share one world, so they
 * clear or subtract what earlier rows left.
 */
#include "gameplay/world/knockback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/object.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

namespace {

class KnockbackTest : public WorldObjectTest {
 protected:
  // The ignores list mixes handles and kind names in a variant, so each overload looks at its own
  // alternative and skips entries of the other.
  static bool Ignores(const Object& o, Handle h) {
    for (const auto& e : o.ignores)
      if (const Handle* got = std::get_if<Handle>(&e); got && *got == h) return true;
    return false;
  }
  static bool Ignores(const Object& o, const std::string& kind) {
    for (const auto& e : o.ignores)
      if (const std::string* got = std::get_if<std::string>(&e); got && *got == kind) return true;
    return false;
  }
};

TEST_F(KnockbackTest, KnockbackRules) {
  struct Case {
    const char* name;
    bool isStatic = false, frozen = false, sliding = false, floating = false;
    double dx;  // moved at once
    double kbSpd, kbSpdHold, noControlFor;
  };
  // Each knock is Kb(obj, 0, 10, hold 4, no control 3); a sliding object already runs at 12 with hold 8.
  const std::vector<Case> cases = {
      {.name = "a free object jumps at once", .dx = 10, .kbSpd = 10, .kbSpdHold = 4, .noControlFor = 3},
      {.name = "a static object is never knocked",
       .isStatic = true,
       .dx = 0,
       .kbSpd = 0,
       .kbSpdHold = 0,
       .noControlFor = 7},
      {.name = "a frozen object waits to slide",
       .frozen = true,
       .dx = 0,
       .kbSpd = 10,
       .kbSpdHold = 4,
       .noControlFor = 3},
      {.name = "a sliding object keeps the larger speed and hold",
       .sliding = true,
       .dx = 0,
       .kbSpd = 12,
       .kbSpdHold = 8,
       .noControlFor = 3},
      {.name = "a floating object also gets it in its own motion",
       .floating = true,
       .dx = 10,
       .kbSpd = 10,
       .kbSpdHold = 4,
       .noControlFor = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Thawed(600, 400);
    o->isStatic = c.isStatic;
    o->isFloating = c.floating;
    // Starts at 7, unlike the 3 passed in, so the result tells whether the call wrote it: the
    // static row keeps 7 and the other rows end at 3.
    o->noControlFor = 7;
    if (c.frozen) o->freezeFor = 2;
    // The old direction of 90 must give way to the new 0 even though the speed 12 and hold 8 win
    // over 10 and 4.
    if (c.sliding) o->kbSpd = 12, o->kbSpdHold = 8, o->kbDir = 90;
    Kb(*o, 0, 10, 4, 3);
    EXPECT_DOUBLE_EQ(o->x - 600, c.dx);
    EXPECT_EQ(o->kbSpd, c.kbSpd);
    EXPECT_EQ(o->kbSpdHold, c.kbSpdHold);
    EXPECT_EQ(o->noControlFor, c.noControlFor);
    EXPECT_EQ(o->kbDir, 0);
    EXPECT_EQ(o->spd, c.floating ? 10 : 0);
  }
}

TEST_F(KnockbackTest, PlainKnockbackAndPush) {
  struct Case {
    const char* name;
    bool floating;
    double speedBefore;
    double kbSpd, speedAfter, dx;  // dx: moved at once
  };
  // A floating object's speed rises to the larger of its own and the push, and the jump uses that
  // result: from 2 it moves 5, from 8 it moves 8. Without floating, kbSpd still becomes 5 but
  // nothing moves at once.
  const std::vector<Case> cases = {{"push on a floating object", true, 2, 5, 5, 5},
                                   {"floating and already faster", true, 8, 5, 8, 8},
                                   {"push on an object that does not float", false, 2, 5, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Thawed(600, 0);
    o->isFloating = c.floating;
    o->speed = c.speedBefore;
    o->kbSpdHold = 9;
    Push(*o, 0, 5);
    EXPECT_EQ(o->kbSpd, c.kbSpd);
    EXPECT_EQ(o->kbDir, 0);
    EXPECT_EQ(o->kbSpdHold, 0);
    EXPECT_EQ(o->speed, c.speedAfter);
    EXPECT_NEAR(o->x - 600, c.dx, 1e-9);
  }
  Object* o = Thawed(600, 0);
  o->kbSpd = 12;
  o->roll = 5;
  // The last two arguments are the roll and its speed: the 20 adds to the roll of 5 already there,
  // giving 25. The earlier kbSpd of 12 shows that this call overwrites where Kb would keep the
  // larger value.
  Knockback(*o, 90, 3, 20, 4);
  EXPECT_EQ(o->noControlFor, 2);
  EXPECT_EQ(o->kbSpd, 3);  // replaced, not the larger
  EXPECT_EQ(o->kbDir, 90);
  EXPECT_EQ(o->roll, 25);
  EXPECT_EQ(o->rollSpeed, 4);
  EXPECT_EQ(o->x, 600);  // no jump at once
}

TEST_F(KnockbackTest, TwoKnocksInOneFrame) {
  Object* o = Thawed(600, 400);
  Kb(*o, 0, 10, 2, 5);
  // Speed and hold are compared separately, so 10 stays from the first knock and 8 comes from the
  // second, while direction and no-control time follow the latest knock, even when that time is 0.
  // An object already sliding gets no immediate jump, so the position stays at 610.
  Kb(*o, 90, 6, 8, 0);  // the second finds it sliding
  EXPECT_DOUBLE_EQ(o->x, 610);
  EXPECT_DOUBLE_EQ(o->y, 400);
  EXPECT_EQ(o->kbSpd, 10);
  EXPECT_EQ(o->kbSpdHold, 8);
  EXPECT_EQ(o->kbDir, 90);
  EXPECT_EQ(o->noControlFor, 0);
}

TEST_F(KnockbackTest, HeldThenEasingAndStillAtTimeScaleZero) {
  Object* o = Thawed(600, 400);
  o->kbSpd = 10, o->kbSpdHold = 8, o->kbDir = 0;
  std::vector<double> steps;
  for (int i = 0; i < 11; i++) {
    const double x = o->x;
    RunFrames(1);
    steps.push_back(o->x - x);
  }
  // A hold of 8 gives eight frames at the full 10; from the ninth on, 0.5 is lost before each
  // move, giving 9.5, 9 and 8.5.
  const std::vector<double> expected = {10, 10, 10, 10, 10, 10, 10, 10, 9.5, 9, 8.5};
  for (size_t i = 0; i < expected.size(); i++) EXPECT_DOUBLE_EQ(steps[i], expected[i]) << i;

  SetSpd(0);
  // Taken in the middle of the easing, so both the move and the loss of speed must stop at time
  // scale 0.
  const double x = o->x, kb = o->kbSpd;
  RunFrames(5);
  EXPECT_EQ(o->x, x);
  EXPECT_EQ(o->kbSpd, kb);
}

TEST_F(KnockbackTest, StopObjectClearsOwnMotion) {
  Object* o = Thawed(600, 400);
  o->speed = 2, o->spd = 3, o->xSpd = 4, o->ySpd = 5, o->txSpd = 6, o->tySpd = 7, o->kbSpd = 9;
  StopObject(*o);
  for (double v : {o->speed, o->spd, o->xSpd, o->ySpd, o->txSpd, o->tySpd}) EXPECT_EQ(v, 0);
  EXPECT_EQ(o->kbSpd, 9);  // a running knockback is not motion of its own
}

TEST_F(KnockbackTest, DroppedGemsStayOffTheSidesAndIgnoreTheirSourceAndEachOther) {
  struct Case {
    double x;
    double expectX;
  };
  const double width = the<Game>().width;
  // The gem is kept at least 96 from either side: 20 is raised to 96, the full width is lowered by
  // 96, and 600 passes unchanged.
  for (const Case& c : std::vector<Case>{{20, 96}, {width, width - 96}, {600, 600}}) {
    Object* src = Thawed(c.x, 1000);
    Object* gem = DropGem(*src, 2, 90);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->x, c.expectX);
    EXPECT_TRUE(Ignores(*gem, src->handle()));
    EXPECT_TRUE(Ignores(*gem, "Gem"));
    EXPECT_EQ(gem->direction, 90);
    EXPECT_EQ(gem->kbDir, 90);
    EXPECT_GE(gem->kbSpd, 7);
    EXPECT_LE(gem->kbSpd, 13);
    EXPECT_EQ(gem->kbSpdHold, 16);
    EXPECT_EQ(gem->y, 1000 - 128);  // a new gem sits its first frame out before the push moves it
  }
}

TEST_F(KnockbackTest, ExtraGemBuffsDropExactlyOneMore) {
  struct Case {
    const char* name;
    int buff;
    bool gemSource;
    int gems;
  };
  const std::vector<Case> cases = {
      {"extra gem from an enemy", BUFF_EXTRA_GEM, false, 2},
      {"extra gem does not touch mining", BUFF_EXTRA_GEM, true, 1},
      {"extra mined gem from a gem source", BUFF_EXTRA_MINED_GEM, true, 2},
      {"extra mined gem does not touch enemies", BUFF_EXTRA_MINED_GEM, false, 1},
  };
  auto* p = w.create<Player>(600, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p->buffs.clear();
    PlayerAddBuff(p, std::make_shared<Buff>(c.buff, 100));
    Object* src = Thawed(600, 800);
    src->isGemSource = c.gemSource;
    // Gems of earlier rows stay in the world, so the check uses the difference in count.
    const int before = w.count<Gem>();
    Object* first = DropGem(*src, 1, 90);
    EXPECT_EQ(w.count<Gem>() - before, c.gems);
    if (c.gems == 2) {
      // The extra gem is made last, which puts it at the back of the list: 90 + 45 = 135. DropGem
      // still returns the first one, unturned.
      EXPECT_EQ(w.every<Gem>().back()->direction, 135);  // turned 45 degrees
    }
    EXPECT_EQ(first->direction, 90);
  }
}

TEST_F(KnockbackTest, GemRockBurstsIntoItsGemsUnlessQuietlyRemoved) {
  struct Case {
    const char* name;
    bool despawning, clearing, inEdit;
    int gems;
  };
  const std::vector<Case> cases = {
      {"broken", false, false, false, 3},
      {"despawned", true, false, false, 0},
      {"cleared with the field", false, true, false, 0},
      {"placed in the editor", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Gem* g : w.every<Gem>()) w.destroy(g);
    auto* rock = SpawnObject<GemRock>(600, 800);
    rock->value = 3;
    // The burst happens inside destroy, so the flags have to be set before it.
    rock->despawning = c.despawning, rock->clearing = c.clearing, rock->inEdit = c.inEdit;
    w.destroy(rock);
    std::vector<double> dirs;
    for (Gem* g : w.every<Gem>()) dirs.push_back(g->direction);
    ASSERT_EQ(int(dirs.size()), c.gems);
    if (c.gems == 3) {
      // Three gems share the circle evenly, starting from 90: 360 / 3 = 120 apart.
      EXPECT_DOUBLE_EQ(dirs[0], 90);
      EXPECT_DOUBLE_EQ(dirs[1], 210);
      EXPECT_DOUBLE_EQ(dirs[2], 330);
    }
  }
}

// PlayerGet answers the first live player, however the players come and go around its asking.
TEST_F(KnockbackTest, PlayerGetIsTheFirstLivePlayer) {
  EXPECT_EQ(PlayerGet(), nullptr);
  Player* first = w.create<Player>(600, 400);
  EXPECT_EQ(PlayerGet(), first);
  Player* second = w.create<Player>(500, 400);
  EXPECT_EQ(PlayerGet(), first);  // a later one does not take over
  w.destroy(first);
  EXPECT_EQ(PlayerGet(), second);  // in the same frame, before the first is freed
  w.Frame();
  EXPECT_EQ(PlayerGet(), second);
  Player* third = w.create<Player>(400, 400);
  w.destroy(second);
  EXPECT_EQ(PlayerGet(), third);
  w.destroy(third);
  EXPECT_EQ(PlayerGet(), nullptr);
  w.Frame();
  Player* fourth = w.create<Player>(300, 400);
  EXPECT_EQ(PlayerGet(), fourth);  // one made after none was found
}

TEST_F(KnockbackTest, GemSoundsWalkThroughThree) {
  // The count modulo 3 picks the sound, so a count of 3 is back at sound_gem.
  const int expected[] = {sound_gem, sound_gem_2, sound_gem_3, sound_gem};
  for (int n = 0; n < 4; n++) {
    StatSet("gemsCollected", n);
    EXPECT_EQ(GemPickupSound(), expected[n]) << n;
  }
}

}  // namespace
