#include "gameplay/collision/solid_contacts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprites.h"
#include "foundation/easing.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/enemies/hive.h"
#include "gameplay/enemies/slime.h"
#include "gameplay/items/item_records.h"
#include "gameplay/collision/collision_scene.h"

namespace {

using SolidContactTest = CollisionScene;

// The rule compares directions, so headings are checked the short way round.
void ExpectHeading(double actual, double expected) { EXPECT_NEAR(angle_difference(actual, expected), 0, 1e-9); }

TEST_F(SolidContactTest, AHeavyRockShovesALighterOneAlongTheBlow) {
  nRock* a = MakeRock(cx, cy, 30);
  nRock* b = MakeRock(cx + 80, cy, 10);
  ASSERT_TRUE(Touches(*a, *b));
  a->spd = 5, a->direction = 0, a->angleSpd = 1;
  const double bx = b->x;
  SolidCollision(*a, *b);

  // pushSpd = min(1 * 3 * 5, 0.8 * 5) = 4: the striker keeps 0.99 of its speed and gains 4/3 back.
  EXPECT_NEAR(a->spd, 0.99 * 5 - 4.0 / 3, 1e-9);
  ExpectHeading(a->direction, 0);
  EXPECT_NEAR(a->angleSpd, 0.8, 1e-12);
  EXPECT_EQ(a->ignoreCol, 10);
  // The struck rock gains 2 along the line, spins at a tenth of that, and the knock of 1 adds to its
  // motion (it floats).
  EXPECT_NEAR(std::fabs(b->angleSpd), 0.2, 1e-9);
  EXPECT_NEAR(b->spd, 3, 1e-9);
  ExpectHeading(b->direction, 0);
  EXPECT_EQ(b->kbSpd, 1);
  EXPECT_EQ(b->kbSpdHold, 1);
  EXPECT_EQ(b->ignoreCol, 10);
  // Knocked a step at once, then pushed off a fifth of the way to where it stops touching.
  EXPECT_GT(b->x, bx + 1);
  EXPECT_NEAR(b->y, cy, 1e-9);
}

TEST_F(SolidContactTest, ASmallRockBouncesOffAStaticRockOnceIn30Frames) {
  RockStatic* rock = Make<RockStatic>(cx, cy, 3);
  nRock* pebble = MakeRock(cx - 110, cy, 2, 0);
  ASSERT_TRUE(Touches(*pebble, *rock));
  pebble->spd = 10, pebble->direction = 0;
  const double px = pebble->x, rx = rock->x;
  SolidCollision(*pebble, *rock);
  ExpectHeading(pebble->direction, 180);
  EXPECT_NEAR(pebble->spd, 6, 1e-9);
  EXPECT_EQ(pebble->freezeFor, 2);
  EXPECT_EQ(pebble->bounceDelay, 30);
  EXPECT_EQ(pebble->ignoreCol, 5);
  EXPECT_EQ(rock->ignoreCol, 5);
  EXPECT_LT(pebble->x, px);  // pushed back off it
  EXPECT_EQ(rock->x, rx);
  EXPECT_EQ(rock->spd, 0);

  // Within the bounce delay it is only pushed off again.
  pebble->spd = 10, pebble->direction = 0, pebble->x = px;
  SolidCollision(*pebble, *rock);
  EXPECT_EQ(pebble->spd, 10);
  ExpectHeading(pebble->direction, 0);
  EXPECT_LT(pebble->x, px);
}

TEST_F(SolidContactTest, ARailMinePushesLighterThingsOutAndTurnsAtHeavierOnes) {
  Mine* mine = MakeMine(cx, cy, 1);
  ASSERT_TRUE(mine->onRails);
  nRock* rock = MakeRock(cx + 70, cy, 30);
  ASSERT_TRUE(Touches(*rock, *mine));
  const double rx = rock->x;
  SolidCollision(*rock, *mine);  // the mine outranks the rock and acts on it
  EXPECT_GT(rock->x, rx);        // out from the mine's centre
  EXPECT_NEAR(rock->y, cy, 1e-9);
  ExpectHeading(mine->direction, 0);  // it keeps going
  EXPECT_EQ(mine->spd, 4);
  EXPECT_EQ(mine->ignoreFor, 0);
  EXPECT_EQ(rock->spd, 0);  // no shove or bounce of its own

  // A wall is heavier: the mine turns, goes back to where the frame began and is pushed out along its
  // new heading; both stay out of the pass for 2 frames.
  Wall* wall = MakeWall(cx + 150, cy - 100, 2);
  wall->angle = -90;  // running down across the mine's rail
  Ready(*wall);
  mine->xprevious = mine->x + 125, mine->yprevious = cy;
  mine->x += 130;
  ASSERT_TRUE(Touches(*mine, *wall));
  SolidCollision(*mine, *wall);
  ExpectHeading(mine->direction, 180);
  EXPECT_EQ(mine->moveDir, -1);
  EXPECT_EQ(mine->freezeFor, 3);
  EXPECT_EQ(mine->turnDelay, 10);
  EXPECT_LT(mine->x, mine->xprevious);  // back, then out to the left
  EXPECT_EQ(mine->ignoreFor, 2);
  EXPECT_EQ(wall->ignoreFor, 2);

  // Within the turn delay it does not turn, but both still wait out 2 frames.
  mine->ignoreFor = wall->ignoreFor = 0;
  mine->direction = 0, mine->x = mine->xprevious;
  SolidCollision(*mine, *wall);
  ExpectHeading(mine->direction, 0);
  EXPECT_EQ(mine->ignoreFor, 2);
  EXPECT_EQ(wall->ignoreFor, 2);
}

// Pairs where nothing may happen, whichever object the pass found moving.
TEST_F(SolidContactTest, PairsThatPassThroughEachOther) {
  struct Case {
    const char* name;
    std::function<std::pair<Object*, Object*>()> make;
  };
  const Case cases[] = {
      {"a rock drifting into a mine off rails", [&] {
         return std::pair<Object*, Object*>{MakeRock(cx - 60, cy, 30), MakeMine(cx, cy)};
       }},
      {"a bee", [&] {
         Bee* bee = Make<Bee>(cx, cy);
         bee->colPriority = 20;
         return std::pair<Object*, Object*>{bee, MakeRock(cx + 40, cy, 10)};
       }},
      {"a rock hung on its host", [&] {
         nRock* host = MakeRock(cx, cy, 30, 4);
         nRock* guest = MakeRock(cx + 40, cy, 10, 0);
         guest->hookedTo = host->handle();
         return std::pair<Object*, Object*>{host, guest};
       }},
      {"a pair that ignores each other", [&] {
         nRock* a = MakeRock(cx, cy, 30);
         nRock* b = MakeRock(cx + 60, cy, 10);
         IgnoreCollision(*a, b->handle());
         return std::pair<Object*, Object*>{a, b};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [a, b] = c.make();
    ASSERT_TRUE(Touches(*a, *b));
    a->spd = 8, a->direction = 0;
    const double ax = a->x, bx = b->x;
    SolidCollision(*a, *b);
    EXPECT_EQ(a->spd, 8);
    EXPECT_EQ(b->spd, 0);
    EXPECT_EQ(a->x, ax);
    EXPECT_EQ(b->x, bx);
    EXPECT_EQ(a->ignoreCol + b->ignoreCol, 0);
    w.destroy(a);
    w.destroy(b);
  }
}

TEST_F(SolidContactTest, AMineStruckHardBlowsWithItsStriker) {
  for (double spd : {10.0, 1.0}) {
    SCOPED_TRACE(spd);
    Mine* mine = MakeMine(cx, cy);
    nRock* rock = MakeRock(cx - 70, cy, 80);
    rock->colPriority = 20;  // so the rock is the one acting
    rock->spd = spd, rock->direction = 0;
    ASSERT_TRUE(Touches(*rock, *mine));
    SolidCollision(*rock, *mine);
    if (spd == 10) {  // force 1 * 2 * 10 = 20 > 7
      EXPECT_EQ(mine->scaleBump, 0.3);
      EXPECT_FALSE(mine->active);
      EXPECT_EQ(mine->destroyIn, 3);
      EXPECT_FALSE(rock->active);
      EXPECT_EQ(rock->destroyIn, 2);
    } else {  // force 2: the rock goes on, drawn just in front of the mine
      EXPECT_TRUE(mine->active);
      EXPECT_EQ(mine->destroyIn, 0);
      EXPECT_EQ(rock->destroyIn, 0);
      EXPECT_EQ(rock->depth, mine->depth - 1);
    }
    w.destroy(mine);
    w.destroy(rock);
  }
}

TEST_F(SolidContactTest, NoWeightMakesANumberThatIsNotFinite) {
  nRock* a = MakeRock(cx, cy, 0);
  nRock* b = MakeRock(cx + 60, cy, 0);
  a->spd = 5, a->direction = 20;
  SolidCollision(*a, *b);
  b->weight = -3;
  a->ignoreCol = 0;
  SolidCollision(*b, *a);
  for (const Object* o : {static_cast<Object*>(a), static_cast<Object*>(b)}) {
    EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y));
    EXPECT_TRUE(std::isfinite(o->spd) && std::isfinite(o->direction) && std::isfinite(o->angleSpd));
  }
  EXPECT_GT(b->spd, 0);
}

// A solid that keeps the force of each blow it takes.
class Struck : public Object {
 public:
  void SolidContactStruck(Object&, double force) override { forces.push_back(force); }
  std::vector<double> forces;
};

TEST_F(SolidContactTest, TheForceOfABlowIsThePlainFormulasToTheBit) {
  w.kinds.add<Struck, Object>("Struck");
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double spd, direction, weight, ax, bx;
  };
  // Strikers at rest (either zero) and moving, heading anywhere, of any weight, standing anywhere.
  std::vector<Case> cases;
  for (double spd : {0.0, -0.0, -1.5, 2.0})
    for (double direction : {0.0, -0.0, 123.0, -1e308, 1e308, inf, -inf, nan})
      for (double weight : {30.0, 0.5, inf, nan})
        for (auto [ax, bx] : {std::pair{cx, cx + 40}, {cx, cx}, {nan, cx}, {inf, inf}, {inf, -inf}})
          cases.push_back({spd, direction, weight, ax, bx});
  for (const Case& c : cases) {
    nRock* a = MakeRock(c.ax, cy, c.weight);
    Struck* b = w.create<Struck>(c.bx, cy + 10);
    b->weight = 10;
    b->colPriority = a->colPriority - 1;
    a->spd = c.spd, a->direction = c.direction;
    // The force as written out in full, from where the two stand and how a moves as they meet.
    const double dirToObj = point_direction(a->x, a->y, b->x, b->y);
    const double forceDir = AngleCloserRatio(dirToObj, a->direction, 0.5);
    const double dirRatio = std::max(1 - std::fabs(angle_difference(forceDir, a->direction)) / 90, 0.0);
    const double want = dirRatio * (ContactWeight(*a) / ContactWeight(*b)) * a->spd;
    SolidCollision(*a, *b);
    ASSERT_EQ(b->forces.size(), 1u);
    const double got = b->forces[0];
    EXPECT_TRUE(std::bit_cast<uint64_t>(got) == std::bit_cast<uint64_t>(want) || (std::isnan(got) && std::isnan(want)))
        << c.spd << " " << c.direction << " " << c.weight << " " << c.ax << " " << c.bx << ": " << got << " " << want;
    w.destroy(a);
    w.destroy(b);
  }
}

// ---- Push-out searches, with plain square shapes ----

class PushOutTest : public SolidContactTest {
 protected:
  // Two 64-unit squares (origin at their top-left corner), the second 32 to the right of the first.
  void SetUp() override {
    SolidContactTest::SetUp();
    obj = Square(0, 0);
    other = Square(32, 0);
  }
  Object* Square(double x, double y) {
    Object* o = w.create<Object>(x, y);
    o->sprite_index = sprite_find("sprite_white_64");
    return o;
  }
  Object* obj = nullptr;
  Object* other = nullptr;
};

TEST_F(PushOutTest, EachMovesItsShareOfTheWayToTheFirstFreePlace) {
  // Leftward, the first free place on the 5-unit grid lies 35 away (at 30 the edges still meet).
  struct Case {
    const char* name;
    std::function<bool(Object&, Object&)> push;
    bool found;
    double x, y;
  };
  const Case cases[] = {
      {"push out: 0.15", [](Object& o, Object& t) { return ObjectPushOut(o, t, 180); }, true, -35 * 0.15, 0},
      {"push off: 0.2", [](Object& o, Object& t) { return ObjectPushOffCollision(o, t, 180); }, true, -35 * 0.2, 0},
      {"push off, step 10, half", [](Object& o, Object& t) { return ObjectPushOffCollision(o, t, 180, 256, 10, 0.5); },
       true, -40 * 0.5, 0},
      {"push off, too short", [](Object& o, Object& t) { return ObjectPushOffCollision(o, t, 180, 35); }, false, 0, 0},
      {"push out, too short", [](Object& o, Object& t) { return ObjectPushOut(o, t, 180, 30); }, false, 0, 0},
      {"from a point: 0.2", [](Object& o, Object& t) { return ObjectPushOutFromPoint(o, t, 100, 50, 180); }, true,
       -35 * 0.2, 0},
      // No free place: a fifth of the way toward the point.
      {"from a point, too short", [](Object& o, Object& t) { return ObjectPushOutFromPoint(o, t, 100, 50, 180, 20); },
       false, 20, 10},
      {"no step", [](Object& o, Object& t) { return ObjectPushOffCollision(o, t, 180, 256, 0); }, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    obj->x = 0, obj->y = 0;
    EXPECT_EQ(c.push(*obj, *other), c.found);
    EXPECT_NEAR(obj->x, c.x, 1e-9);
    EXPECT_NEAR(obj->y, c.y, 1e-9);
  }
}

TEST_F(PushOutTest, AFreeObjectStaysAndAStaticOneNeverMoves) {
  obj->x = -40;  // already clear
  EXPECT_TRUE(ObjectPushOut(*obj, *other, 180));
  EXPECT_EQ(obj->x, -40);
  obj->x = 0;
  obj->isStatic = true;
  EXPECT_FALSE(ObjectPushOut(*obj, *other, 180));
  EXPECT_FALSE(ObjectPushOffCollision(*obj, *other, 180));
  EXPECT_FALSE(ObjectPushOutFromPoint(*obj, *other, 100, 50, 180, 20));
  EXPECT_EQ(obj->x, 0);
  EXPECT_EQ(obj->y, 0);
}

TEST_F(PushOutTest, AHeadPushedFromAPointTakesItsPlayerAlong) {
  Player* p = MakePlayer(cx, cy);
  p->finalAngle = 20;
  Object& head = Head(*p);
  Wall* wall = MakeWall(head.x - 100, head.y + 60, 4);
  ASSERT_TRUE(Touches(head, *wall));
  const double hx = head.x, hy = head.y, px = p->x, py = p->y;
  EXPECT_TRUE(ObjectPushOutFromPoint(head, *wall, hx, hy + 60, 90));
  EXPECT_LT(head.y, hy);
  // The player sits 45 below its head along its tilt, wherever the head went.
  EXPECT_NEAR(p->x, head.x - lengthdir_x(45, 110), 1e-9);
  EXPECT_NEAR(p->y, head.y - lengthdir_y(45, 110), 1e-9);
  EXPECT_NE(p->y, py);
  EXPECT_NE(p->x, px);
  // The wall keeps the push it last took.
  EXPECT_EQ(wall->xPush, hx);
  EXPECT_EQ(wall->yPush, hy + 60);
  EXPECT_EQ(wall->aPush, 90);
}

TEST(LineGetIntersect, CrossingsAndParallels) {
  struct Case {
    double x1, y1, a1, x2, y2, a2;
    bool crosses;
    double x, y;
  };
  const Case cases[] = {
      {0, 0, 0, 10, 10, 90, true, 10, 0},      // one of them vertical
      {10, 10, 90, 0, 0, 0, true, 10, 0},      // the other way round
      {0, 0, 45, 100, 0, 135, true, 50, -50},  // up is negative y
      {600, -1024, 0, 610, -1009, 300, true, 610 - 15 / std::sqrt(3.0), -1024},  // back along the second
      {0, 0, 90, 50, 50, 270, false, 0, 0},  // both vertical
      {0, 0, 30, 10, 0, 30, false, 0, 0},    // same slope
      {0, 0, 30, 10, 0, 210, false, 0, 0},   // same line, opposite ways
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a1 << " and " << c.a2);
    const Vec2 p = LineGetIntersect(c.x1, c.y1, c.a1, c.x2, c.y2, c.a2);
    if (c.crosses) {
      EXPECT_NEAR(p.x, c.x, 1e-9);
      EXPECT_NEAR(p.y, c.y, 1e-9);
    } else {
      EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
    }
  }
}

// ---- The player against solids ----

class PlayerContactTest : public SolidContactTest {
 protected:
  void SetUp() override {
    SolidContactTest::SetUp();
    player = MakePlayer(cx, cy);  // upright: the head is 45 straight above
  }
  Player* player = nullptr;
};

TEST_F(PlayerContactTest, AtFullSpeedThePlayerShovesARestingRock) {
  Object& head = Head(*player);
  nRock* rock = MakeRock(cx, head.y - 100, 10);
  ASSERT_TRUE(Touches(head, *rock));
  player->speedDir = 90, player->speedDist = 14;  // straight at it
  const double ry = rock->y, hy = head.y;
  SolidPlayerCollision(*player, *rock);
  // pushPower = 14 * 1 * 0.5 = 7: it jumps half of that and gains 0.8 * min(0.7, 9.8).
  EXPECT_NEAR(rock->y, ry - 3.5, 1e-9);
  EXPECT_NEAR(rock->x, cx, 1e-9);
  EXPECT_NEAR(rock->spd, 0.56, 1e-9);
  ExpectHeading(rock->direction, 90);
  EXPECT_EQ(player->pushes, rock->handle());
  EXPECT_EQ(player->pushExpire, 15);
  EXPECT_EQ(player->pushesWeight, 10);
  // The head is pushed back out of it, and the player follows.
  EXPECT_GT(head.y, hy);
  EXPECT_NEAR(player->y, head.y + 45, 1e-9);
  EXPECT_NEAR(player->x, cx, 1e-9);
}

TEST_F(PlayerContactTest, AMovingRockLeavesLessRoomForThePush) {
  Object& head = Head(*player);
  nRock* rock = MakeRock(cx, head.y - 100, 10);
  player->speedDir = 90, player->speedDist = 14;
  rock->spd = 9.5, rock->direction = 90;  // room 9.8 - 9.5 = 0.3: the push is held to it
  SolidPlayerCollision(*player, *rock);
  EXPECT_NEAR(rock->spd, 9.5 + 0.8 * 0.3, 1e-9);
  rock->spd = 10, rock->direction = 90;  // no room left: no push into its motion
  SolidPlayerCollision(*player, *rock);
  EXPECT_NEAR(rock->spd, 10, 1e-9);
}

TEST_F(PlayerContactTest, ASmallRockIsTakenWithFreeHandsAndPushedWithBusyOnes) {
  Object& head = Head(*player);
  nRock* pebble = MakeRock(cx, head.y - 70, 2, 0);
  ASSERT_TRUE(pebble->canBePickedUp);
  player->speedDir = 90, player->speedDist = 10;

  player->item = std::make_shared<ItemData>("wpnBlaster");  // a gun in hand
  SolidPlayerCollision(*player, *pebble);
  EXPECT_TRUE(pebble->alive());
  EXPECT_GT(pebble->spd, 0);

  player->item->free = true;  // empty hands
  SolidPlayerCollision(*player, *pebble);
  EXPECT_FALSE(pebble->alive());
  EXPECT_TRUE(pebble->despawning);  // taken whole, not split
}

TEST_F(PlayerContactTest, BeesStingOnlyWhileChargingAndSlimesArm) {
  Bee* bee = Make<Bee>(cx, Head(*player).y - 30);
  SolidPlayerCollision(*player, *bee);
  EXPECT_TRUE(bee->alive());
  bee->canDealDamage = true;
  SolidPlayerCollision(*player, *bee);
  EXPECT_FALSE(bee->alive());

  Slime* slime = Make<Slime>(cx, Head(*player).y - 30);
  SolidPlayerCollision(*player, *slime);
  EXPECT_TRUE(slime->State("armed"));
  EXPECT_EQ(slime->x, cx);  // not pushed

  Object* gem = Make<Gem>(cx, Head(*player).y - 30);
  const double gy = gem->y;
  SolidPlayerCollision(*player, *gem);  // pickups are the touch's business
  EXPECT_EQ(gem->y, gy);
  EXPECT_EQ(player->pushes, noone);
}

TEST_F(PlayerContactTest, TheContactTurnsTheSpinTowardThePlayersSide) {
  Object& head = Head(*player);
  nRock* rock = MakeRock(cx, head.y - 100, 10);
  player->speedDir = 60;  // the rock lies to the left of the heading: side +1
  struct Case {
    double before, after;
  };
  for (const Case& c : {Case{0, 0.03}, Case{-0.5, -0.45}, Case{0.5, 0.53}, Case{1.5, 1.5}}) {
    SCOPED_TRACE(c.before);
    rock->angleSpd = c.before;
    PlayerResolveSolidCollision(*player, *rock, 90);
    EXPECT_NEAR(rock->angleSpd, c.after, 1e-12);
  }
}

TEST_F(PlayerContactTest, TheHeadSlidesOutOfAWallAlongItsNormal) {
  Object& head = Head(*player);
  Wall* wall = MakeWall(cx - 200, head.y + 60, 6);  // a level wall just under the head
  ASSERT_TRUE(Touches(head, *wall));
  player->speedDir = 300;  // down and to the right, into it
  const double hy = head.y;
  SolidPlayerCollision(*player, *wall);
  EXPECT_EQ(wall->savedDirReset, 30);
  EXPECT_NEAR(wall->savedDir, 90, 1e-9);  // the normal on the player's side: up
  EXPECT_LT(head.y, hy);
  EXPECT_NEAR(head.x, cx, 1e-9);
  EXPECT_NEAR(player->y, head.y + 45, 1e-9);
  ASSERT_FALSE(log().empty());
  EXPECT_EQ(log().back().rfind("Difference: ", 0), 0u);

  // Moving along the wall's line: no crossing, so only the debug line and no push.
  ClearLog();
  player->speedDir = 180;
  const double hy2 = head.y;
  SolidPlayerCollision(*player, *wall);
  EXPECT_EQ(head.y, hy2);
  EXPECT_TRUE(Logged("Wall angle: 0"));
}

TEST(TurnAround, MinesTurnOnTheLevelAndBotsUpright) {
  World w;
  SetCurrentWorld(&w);
  w.kinds.add<Object>("Object");
  Object* o = w.create<Object>(10, 20);
  o->xprevious = 6, o->yprevious = 18;
  struct Case {
    std::function<bool(Object&)> turn;
    double from, to, moveDir;
  };
  for (const Case& c : {Case{MineTurnAround, 0, 180, -1}, Case{MineTurnAround, 180, 0, 1},
                        Case{MineTurnAround, 37, 0, 1}, Case{BotTurnAround, 90, 270, -1},
                        Case{BotTurnAround, 270, 90, 1}}) {
    SCOPED_TRACE(c.from);
    o->direction = c.from, o->turnDelay = 0, o->x = 10, o->y = 20;
    EXPECT_TRUE(c.turn(*o));
    EXPECT_EQ(o->direction, c.to);
    EXPECT_EQ(o->moveDir, c.moveDir);
    EXPECT_EQ(o->scaleBump, 0.1);
    EXPECT_EQ(o->freezeFor, 3);
    EXPECT_EQ(o->turnDelay, 10);
    EXPECT_EQ(o->x, 6);
    EXPECT_EQ(o->y, 18);
    EXPECT_FALSE(c.turn(*o));  // not again within 10 frames
    EXPECT_EQ(o->direction, c.to);
  }
  SetCurrentWorld(nullptr);
}

}  // namespace
