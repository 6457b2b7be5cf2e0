#include "gameplay/collision/collisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/collision/collision_grid.h"
#include "gameplay/collision/collision_scene.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/collision/stretch_buckets.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/enemies/hive.h"
#include "gameplay/enemies/slime.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/melee.h"
#include "gameplay/world/projectile.h"
#include "gameplay/world/worm.h"

namespace {

class PassTest : public CollisionScene {
 protected:
  void SetUp() override {
    CollisionScene::SetUp();
    player = MakePlayer(cx, cy);
    PropSet(player, PROP_MAX_HP, 100);  // room to count every hit
  }
  double Hp() const { return Prop(player, PROP_HP); }
  bool Queued(int sound, double volume) {
    for (const auto& q : the<Mixer>().sfx)
      if (q && q->id == sound && q->volume == volume) return true;
    return false;
  }
  Player* player = nullptr;
};

TEST_F(PassTest, NothingWithoutAPlayer) {
  nRock* a = MakeRock(cx, cy - 400, 30);
  nRock* b = MakeRock(cx + 80, cy - 400, 10);
  a->spd = 5;
  w.destroy(player);
  GameCollisions();
  EXPECT_EQ(b->spd, 0);
  EXPECT_EQ(a->spd, 5);
}

TEST_F(PassTest, AMineOnTheHeadHurtsPutsBackAndKnocksThePlayer) {
  Object& head = Head(*player);
  Mine* mine = MakeMine(cx + 60, head.y - 40);
  // The player moved 10 this frame before touching it.
  player->xprevious = player->x - 10, player->yprevious = player->y;
  ASSERT_TRUE(Touches(*mine, head));
  const double k = point_direction(mine->x, mine->y, head.x, head.y);
  GameCollisions();

  EXPECT_EQ(Hp(), 99);
  EXPECT_NEAR(player->x, cx - 10 + lengthdir_x(1, k), 1e-9);  // back, then a knock of the mine's 1
  EXPECT_NEAR(player->y, cy + lengthdir_y(1, k), 1e-9);
  EXPECT_EQ(player->kbSpd, 1);
  EXPECT_EQ(player->kbDir, k);
  EXPECT_EQ(player->kbSpdHold, 5);
  EXPECT_EQ(player->noControlFor, 5);
  EXPECT_TRUE(Queued(sound_hit, 0.25));
  EXPECT_EQ(mine->scaleBump, 0.3);
  EXPECT_FALSE(mine->active);
  EXPECT_TRUE(mine->hitPlayer);
  EXPECT_EQ(mine->ignoreFor, 10);
  const Handle h = mine->handle();
  RunFrames(2);
  EXPECT_TRUE(w.exists(h));
  RunFrames(1);
  EXPECT_FALSE(w.exists(h));  // popped and gone 3 frames later
  EXPECT_EQ(Hp(), 99);
}

TEST_F(PassTest, AMovingDangerKnocksAlongTheMidDirection) {
  Object& head = Head(*player);
  Mine* mine = MakeMine(cx, head.y - 60);
  mine->hasSpeedDir = true, mine->speedDir = 0;  // it was moving right; the head lies straight below
  GameCollisions();
  EXPECT_NEAR(angle_difference(player->kbDir, AngleCloserRatio(0, 270, 0.5)), 0, 1e-9);
}

TEST_F(PassTest, EachDangerByItsKind) {
  struct Case {
    const char* name;
    std::function<Object*(double, double)> make;
    double scaleBump, ignoreFor;
    bool staysActive;
  };
  const Case cases[] = {
      {"mine", [&](double x, double y) { return MakeMine(x, y); }, 0.3, 10, false},
      {"slime", [&](double x, double y) {
         Slime* s = Make<Slime>(x, y);
         s->isDanger = true;
         return s;
       }, 0.3, 30, true},
      {"spikes", [&](double x, double y) { return Make<Spikes>(x, y); }, 0.1, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->god = 0;  // past the invulnerable frames of the case before
    const double hp = Hp();
    Object* o = c.make(cx, Head(*player).y - 50);
    ASSERT_TRUE(Touches(*o, Head(*player)));
    GameCollisions();
    EXPECT_EQ(Hp(), hp - 1);
    EXPECT_EQ(o->scaleBump, c.scaleBump);
    EXPECT_EQ(o->ignoreFor, c.ignoreFor);
    EXPECT_EQ(o->active, c.staysActive);
    EXPECT_EQ(o->hitPlayer, !c.staysActive);
    w.destroy(o);
  }
}

TEST_F(PassTest, SpikesHurtAtMostOncePer30Frames) {
  Spikes* spikes = Make<Spikes>(cx, Head(*player).y - 50);
  ASSERT_TRUE(Touches(*spikes, Head(*player)));
  // Their knockback is 0: the head stays on them the whole time. The player's own invulnerable frames
  // are kept out of it, so every touch the pass lets through costs a heart.
  std::vector<int> touches;
  for (int f = 1; f <= 61; f++) {
    RunFrames(1);
    if (spikes->ignoreFor == 29) touches.push_back(f);  // touched this frame, one frame counted off
    player->god = 0;
  }
  EXPECT_EQ(touches, (std::vector<int>{1, 31, 61}));
  EXPECT_EQ(Hp(), 100 - 3);
}

TEST_F(PassTest, OnlyReadyObjectsInViewTakePartOnTheHead) {
  struct Case {
    const char* name;
    std::function<void(Object&)> change;
    bool collected;
  };
  const Case cases[] = {
      {"ready", [](Object&) {}, true},
      {"out of view", [](Object& o) { o.inView = false; }, false},
      {"inactive", [](Object& o) { o.active = false; }, false},
      {"frozen", [](Object& o) { o.freezeFor = 1; }, false},
      {"ignoring", [](Object& o) { o.ignoreFor = 1; }, false},
      {"being removed", [](Object& o) { o.destroyIn = 1; }, false},
      {"dead", [](Object& o) { o.dead = true; }, false},
      {"a shot", [](Object& o) { o.isProjectile = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatSet("gems", 0);
    Gem* gem = Make<Gem>(cx, Head(*player).y - 20);
    gem->scale = 1;
    ObjectSyncDrawn(*gem);
    c.change(*gem);
    GameCollisions();
    EXPECT_EQ(Stat("gems"), c.collected ? 1 : 0);
    w.destroy(gem);
  }
}

TEST_F(PassTest, TouchesAreLookedForNearThePlayerExceptOnWalls) {
  Object& head = Head(*player);
  // A gem blown up so that its shape reaches the head from 300 away is left alone...
  StatSet("gems", 0);
  Gem* gem = Make<Gem>(cx, cy - 300);
  gem->scale = 12;
  ObjectSyncDrawn(*gem);
  ASSERT_TRUE(Touches(*gem, head));
  // ... while a wall whose origin lies 1000 away but whose length crosses the head is handled.
  Wall* wall = MakeWall(cx - 1000, head.y + 60, 20);
  ASSERT_TRUE(Touches(*wall, head));
  player->speedDir = 300;
  GameCollisions();
  EXPECT_EQ(Stat("gems"), 0);
  EXPECT_EQ(gem->destroyIn, 0);
  EXPECT_EQ(wall->savedDirReset, 30);

  gem->y = cy - 200;  // within reach: collected
  GameCollisions();
  EXPECT_EQ(Stat("gems"), 1);
}

TEST_F(PassTest, MovingSolidsMeetWhatTheyTouchInsideTheGameBox) {
  nRock* a = MakeRock(cx, cy - 400, 30);
  nRock* b = MakeRock(cx + 80, cy - 400, 10);
  ASSERT_TRUE(Touches(*a, *b));
  a->spd = 5, a->direction = 0;
  GameCollisions();
  EXPECT_NEAR(b->spd, 3, 1e-9);
  EXPECT_EQ(a->ignoreCol, 10);
  EXPECT_EQ(b->ignoreCol, 10);
  // Both now wait out their contact: the pair is not met again while it lasts.
  const double aspd = a->spd;
  GameCollisions();
  EXPECT_EQ(a->spd, aspd);
}

TEST_F(PassTest, OutsideTheGameBoxOnlyPriority100Counts) {
  struct Case {
    const char* name;
    bool moverInBox, otherInBox;
    double moverPriority, otherPriority;
    bool meets;
  };
  const Case cases[] = {
      {"both inside", true, true, 1, 1, true},
      {"mover outside", false, true, 1, 1, false},
      {"other outside", true, false, 1, 1, false},
      {"mover of priority 100 outside", false, false, 100, 1, true},
      {"other of priority 100 outside", true, false, 1, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nRock* a = MakeRock(cx, cy - 400, 30);
    nRock* b = MakeRock(cx + 80, cy - 400, 10);
    a->spd = 5, a->direction = 0;
    a->inGameBox = c.moverInBox, b->inGameBox = c.otherInBox;
    a->colPriority = c.moverPriority, b->colPriority = c.otherPriority;
    a->angleSpd = b->angleSpd = 1;
    GameCollisions();
    // Met, the one acting loses a fifth of its spin, whichever acts (a resting one of higher priority
    // then does nothing more).
    EXPECT_EQ(a->angleSpd != 1 || b->angleSpd != 1, c.meets);
    w.destroy(a);
    w.destroy(b);
  }
}

// Objects out of play are left out of the pass's visits until they may be in play again; what the pass owes
// them meanwhile still reaches them.
TEST_F(PassTest, ObjectsOutOfPlayAreLeftOutUntilTheyComeBack) {
  const double far = cy - 6000;  // well above the game box
  nRock* rock = MakeRock(cx, far, 10);
  Mine* mine = MakeMine(cx + 400, far);
  GameCollisions();
  ASSERT_TRUE(rock->parked && mine->parked);

  // A mover of priority 100 out there, made after the rock was left out, still meets it.
  nRock* mover = MakeRock(cx + 80, far, 30);
  mover->colPriority = 100, mover->spd = 5, mover->direction = 0;
  rock->angleSpd = mover->angleSpd = 1;
  GameCollisions();
  EXPECT_TRUE(rock->angleSpd != 1 || mover->angleSpd != 1);
  w.destroy(mover);

  // Brought onto the head, the mine is back in play by its own bounds check and hurts.
  const Object& head = Head(*player);
  mine->x = head.x + 60, mine->y = head.y - 40;
  ObjectCheckBounds(*mine);
  const double hp = Hp();
  GameCollisions();
  EXPECT_LT(Hp(), hp);

  // New edges of the playfield reach the objects left out at the next pass.
  Game& g = the<Game>();
  g.left += 100, g.right -= 100;
  GameCollisions();
  EXPECT_EQ(rock->gbLeft, g.left);
  EXPECT_EQ(rock->gbRight, g.right);

  // One gone while left out, and one made and gone between passes: the pass goes on without them, and a
  // newcomer in a freed slot is met where it stands.
  w.destroy(rock);
  w.destroy(MakeRock(cx, far - 500, 10));
  w.Frame();
  nRock* again = MakeRock(cx, far, 10);
  GameCollisions();
  ASSERT_TRUE(again->parked);
  nRock* mover2 = MakeRock(cx + 80, far, 30);
  mover2->colPriority = 100, mover2->spd = 5, mover2->direction = 0;
  again->angleSpd = mover2->angleSpd = 1;
  GameCollisions();
  EXPECT_TRUE(again->angleSpd != 1 || mover2->angleSpd != 1);
}

// A solid left out of play is met by a priority-100 mover as it stands at the pass, whatever changed it
// since the pass before (where it is, its size and its shape), and wherever the mover has gone since.
TEST_F(PassTest, AMoverMeetsAnObjectOutOfPlayAsItIsNowNotAsItWas) {
  const double far = cy - 6000;  // well above the game box
  // Discs of radius 61, so that neither the rocks' own sprites nor their turns come into it.
  const int disc = sprite_find("sprite_controller_indicator"), large = sprite_find("sprite_rock_static_xl1");
  struct Case {
    const char* what;
    double dx, dy;  // where it stands first, from the mover
    std::function<void(nRock&, nRock&)> change;
    double scale = 1;  // ten: a disc of a wall's reach, which is kept apart from the short ones
  };
  const Case cases[] = {
      {"moved onto it", -80, -400, [](nRock& r, nRock& m) { r.y = m.y; }},
      {"moved across the shaft onto it", 600, 0, [](nRock& r, nRock& m) { r.x = m.x - 80; }},
      {"carried onto it by its own motion", -80, -400,
       [](nRock& r, nRock&) {
         r.spd = 400, r.direction = 270;
         r.EndStep();
       }},
      {"grown into it", -80, -170, [](nRock& r, nRock&) { r.image_xscale = r.image_yscale = 4; }},
      {"given a larger sprite", 0, -160, [&](nRock& r, nRock&) { r.sprite_index = large; }},
      {"given a larger mask", 0, -160, [&](nRock& r, nRock&) { r.mask_index = large; }},
      {"a long one moved onto it", 0, -2000, [](nRock& r, nRock& m) { r.y = m.y - 600; }, 10},
      // Nothing of it changed: the stretch about the mover is a new one.
      {"the mover moved onto it", -80, -2000, [](nRock& r, nRock& m) { m.y = r.y; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nRock* mover = MakeRock(cx, far, 30);
    nRock* rock = MakeRock(cx + c.dx, far + c.dy, 10);
    for (nRock* r : {mover, rock}) {
      r->sprite_index = disc;
      r->image_xscale = r->image_yscale = r == rock ? c.scale : 1;
    }
    mover->colPriority = 100, mover->spd = 5, mover->direction = 0;
    GameCollisions();  // the rock is left out of play
    ASSERT_TRUE(rock->parked);
    GameCollisions();  // and the mover passes it by
    ASSERT_FALSE(Touches(*rock, *mover));
    c.change(*rock, *mover);
    ASSERT_TRUE(Touches(*rock, *mover));
    rock->angleSpd = mover->angleSpd = 1;
    GameCollisions();
    EXPECT_TRUE(rock->angleSpd != 1 || mover->angleSpd != 1);
    w.destroy(mover);
    w.destroy(rock);
    w.Frame();
  }
}

// Among many solids out of play, whichever changed is the one a priority-100 mover meets, wherever it stands
// in the pass's keeping (first, last, or between, of any group the keys are looked at in) and whichever of its
// place, its height, its sprite or its mask changed.
TEST_F(PassTest, AMoverMeetsWhicheverOfManyObjectsOutOfPlayChanged) {
  const double far = cy - 6000;
  const int disc = sprite_find("sprite_controller_indicator"), large = sprite_find("sprite_rock_static_xl1");
  auto standByX = [&](size_t i) { return cx - 500 + 100 * double(i % 10); };
  auto standByY = [&](size_t i) { return far - 3000 - 300 * double(i / 10); };
  std::vector<nRock*> rocks;
  for (size_t i = 0; i < 21; i++) {
    rocks.push_back(MakeRock(standByX(i), standByY(i), 10));
    rocks.back()->sprite_index = disc;
  }
  GameCollisions();  // left out of play
  for (const nRock* r : rocks) ASSERT_TRUE(r->parked);
  struct Change {
    const char* what;
    double dy;  // where it stands first, from the mover
    std::function<void(nRock&)> apply;
  };
  const Change changes[] = {
      {"moved onto it", -2000, [](nRock& r) { r.y += 1900; }},
      {"grown into it", -170, [](nRock& r) { r.image_xscale = r.image_yscale = 4; }},
      {"given a larger sprite", -160, [&](nRock& r) { r.sprite_index = large; }},
      {"given a larger mask", -160, [&](nRock& r) { r.mask_index = large; }},
  };
  for (size_t i = 0; i < rocks.size(); i++) {
    nRock& r = *rocks[i];
    const Change& c = changes[i % 4];
    SCOPED_TRACE(std::to_string(i) + ", " + c.what);
    nRock* mover = MakeRock(cx, far, 30);
    mover->sprite_index = disc;
    mover->colPriority = 100, mover->spd = 5, mover->direction = 0;
    // Where it stands first, apart from the mover, a pass before the change.
    r.x = cx, r.y = far + c.dy;
    GameCollisions();
    ASSERT_FALSE(Touches(r, *mover));
    c.apply(r);
    ASSERT_TRUE(Touches(r, *mover));
    r.angleSpd = mover->angleSpd = 1;
    GameCollisions();
    EXPECT_TRUE(r.angleSpd != 1 || mover->angleSpd != 1);
    r.x = standByX(i), r.y = standByY(i);
    w.destroy(mover);
  }
}

// A swinging tool's tip strikes what it touches in view, whenever the tip was made: since the last pass, some
// passes before, or after another tip has gone.
TEST_F(PassTest, AMeleeTipStrikesWhenItWasMadeBetweenPasses) {
  auto tool = [&] {
    Melee* m = w.create<Melee>(cx - 100, cy);
    m->owner = player->handle();
    m->attacking = true;
    m->freezeFor = 0;
    return m;
  };
  auto strikes = [&](Melee& m, double x) {
    nRock* rock = MakeRock(x, cy - 200, 10);
    Object& tip = *w.get<Hitbox>(m.hitbox);
    tip.x = rock->x, tip.y = rock->y, tip.ignoreFor = 0;
    m.freezeFor = 0;
    GameCollisions();
    for (const auto& e : tip.ignores)
      if (const Handle* h = std::get_if<Handle>(&e); h && *h == rock->handle()) return true;
    return false;
  };
  Melee* first = tool();
  EXPECT_TRUE(strikes(*first, cx - 300)) << "made since the last pass";
  EXPECT_TRUE(strikes(*first, cx - 150)) << "the same, a pass later";
  Melee* second = tool();
  EXPECT_TRUE(strikes(*second, cx)) << "another, made since";
  w.destroy(w.get<Hitbox>(first->hitbox));
  GameCollisions();
  w.destroy(first);
  Melee* third = tool();
  EXPECT_TRUE(strikes(*third, cx + 150)) << "made after another tip ended";
  EXPECT_TRUE(strikes(*second, cx + 300)) << "the other, still there";
}

TEST_F(PassTest, AMoverPushedIntoAnotherSolidMeetsItInTheSamePass) {
  // Discs of radius 61, in a row. The solids are bucketed in 256-unit columns from the leftmost one's
  // edge, so with that edge at x - 512 a column border lies at x = 900.
  auto disc = [&](double x, double weight) {
    Object* o = Make<Object>(x, cy - 600);
    o->sprite_index = sprite_find("sprite_controller_indicator");
    o->weight = weight;
    return o;
  };
  const double border = cx + 300;
  disc(border - 512 + 61, 1000);
  Object* mover = disc(border + 63, 2);     // in the column right of the border
  disc(border + 63 + 80, 50);               // a heavy one it overlaps by 42
  Object* third = disc(border - 63, 1);     // left of the border, 4 short of the mover
  ASSERT_FALSE(Touches(*mover, *third));
  mover->spd = 10, mover->direction = 0;
  GameCollisions();
  // Pushed off the heavy one by a fifth of 45, it bounced back across the border and now touches the
  // third, which comes later in order: it is met in this same pass and shoved along.
  EXPECT_EQ(mover->bounceDelay, 30);
  EXPECT_NEAR(mover->x, border + 63 - 9, 1e-9);
  EXPECT_EQ(third->ignoreCol, 10);
  EXPECT_GT(third->spd, 0);
  EXPECT_NEAR(angle_difference(third->direction, 180), 0, 1e-9);
}

// Out of the game box, a solid pushed off a priority-100 mover is met where it now stands by the next one.
TEST_F(PassTest, ASolidPushedOutOfTheGameBoxIsMetWhereItNowStands) {
  const double far = cy - 6000;  // well above the game box
  // Discs of radius 61. The one out there is of a priority above the movers', so it is the one pushed off
  // (a fifth of the way to free, 5 units) and, not yet due to bounce, it stays free to meet others.
  auto disc = [&](double x, double priority, double weight) {
    Object* o = Make<Object>(x, far);
    o->sprite_index = sprite_find("sprite_controller_indicator");
    o->colPriority = priority, o->weight = weight;
    o->angleSpd = 1;
    return o;
  };
  Object* first = disc(cx, 100, 50);
  Object* pushed = disc(cx + 100, 150, 1);        // into the first by 22
  Object* next = disc(cx + 100 + 122 + 3, 100, 50);  // 3 short of it, and 5 once it is pushed off
  pushed->spd = 1, pushed->bounceDelay = 5;
  for (Object* mover : {first, next}) mover->spd = 5, mover->direction = 90;
  ASSERT_TRUE(Touches(*first, *pushed));
  ASSERT_FALSE(Touches(*pushed, *next));
  GameCollisions();
  // 5 off the first, then a fifth of 5 back off the next.
  EXPECT_NEAR(pushed->x, cx + 104, 1e-9);
  // Each contact takes a fifth of the spin of the one of higher priority.
  EXPECT_NEAR(pushed->angleSpd, 0.64, 1e-12);
  EXPECT_EQ(first->angleSpd, 1);
  EXPECT_EQ(next->angleSpd, 1);
}

TEST_F(PassTest, TheCombatTargetChangesOnlyForAClearlyNearerEnemy) {
  struct Case {
    double secondDistance;
    bool retargets;
  };
  for (const Case& c : {Case{350, false}, Case{290, true}}) {
    SCOPED_TRACE(c.secondDistance);
    Bot* first = Make<Bot>(cx, cy - 500);
    Bot* second = Make<Bot>(cx, cy + c.secondDistance);
    for (Bot* b : {first, second}) {
      b->charActState = "combat";
      b->charActRadius = 1200;
      b->actRadius = 1500;
      b->actState = "combat";
    }
    player->StateSet("combat");
    player->target = first->handle();
    player->distToTarget = 500;  // as the zone bookkeeping left it last frame
    GameCollisions();
    EXPECT_EQ(player->target, c.retargets ? second->handle() : first->handle());
    // Both engage the player within their reach.
    EXPECT_EQ(first->target, player->handle());
    EXPECT_EQ(second->target, player->handle());
    EXPECT_TRUE(second->State("combat"));
    w.destroy(first);
    w.destroy(second);
  }
}

TEST_F(PassTest, AFreePlayerGoesIntoCombatForTheNearestEnemy) {
  Bot* far = Make<Bot>(cx, cy - 700);
  Bot* tieFirst = Make<Bot>(cx - 400, cy);
  Bot* tieSecond = Make<Bot>(cx + 400, cy);
  Bot* outOfReach = Make<Bot>(cx, cy + 100);
  for (Bot* b : {far, tieFirst, tieSecond, outOfReach}) {
    b->charActState = "combat";
    b->charActRadius = 1200;
    b->charActItem = "none";  // no zone binds the player first: the combat search alone decides
  }
  outOfReach->charActRadius = 50;  // nearer, but its zone does not reach the player
  GameCollisions();
  EXPECT_TRUE(player->State("combat"));
  EXPECT_EQ(player->target, tieFirst->handle());  // the first of two at the same distance
}

TEST_F(PassTest, TheWormBitesAtMostOncePer10Frames) {
  the<Game>().difficulty = 1;
  Worm* worm = w.create<Worm>(cx, cy - 1000);  // it has climbed past the player
  Ready(*worm);
  worm->delay = 1e9;  // and it holds still there, above the player however far the bites knock it
  std::vector<int> bites;
  for (int f = 1; f <= 30; f++) {
    RunFrames(1);
    if (worm->ignoreFor == 9) bites.push_back(f);  // bit this frame, one frame counted off
  }
  EXPECT_EQ(bites, (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(Hp(), 100 - 1);  // the later bites come while the player is still invulnerable

  // At difficulty 0 the bite knocks and rolls the player up but costs nothing.
  the<Game>().difficulty = 0;
  worm->ignoreFor = 0;
  player->god = 0;
  player->kbSpd = 0, player->freezeFor = 0, player->rollDist = 0;
  const double hp = Hp(), y = player->y;
  GameCollisions();
  EXPECT_EQ(Hp(), hp);
  EXPECT_EQ(player->kbSpd, 20);
  EXPECT_EQ(player->noControlFor, 10);
  EXPECT_EQ(player->rollDist, 360);
  EXPECT_EQ(player->rollSpeed, -8 * player->dir);
  EXPECT_LT(player->y, y);
  EXPECT_NEAR(angle_difference(player->kbDir, 90), 0, 10);
  EXPECT_EQ(worm->ignoreFor, 10);
}

TEST_F(PassTest, TheWormEatsWhatFallsBehindItsLine) {
  Worm* worm = w.create<Worm>(cx, cy + 300);  // on screen, below the player: no bite
  Ready(*worm);
  nRock* below = MakeRock(cx - 200, cy + 400, 10);
  nRock* above = MakeRock(cx - 200, cy + 100, 10);
  Projectile* shot = Make<Projectile>(cx + 200, cy + 400);
  Object* held = Make<Object>(cx, cy + 400);
  held->owner = player->handle();  // the item in the player's hands travels with it
  player->weapon = held->handle();
  GameCollisions();
  EXPECT_EQ(below->destroyIn, 5);
  EXPECT_TRUE(below->hitByWorm);
  EXPECT_EQ(above->destroyIn, 0);
  EXPECT_TRUE(shot->destroyIn == 5 || shot->destroyIn == 10);
  EXPECT_EQ(shot->depth, worm->depth - 5);
  EXPECT_EQ(held->destroyIn, 0);
  EXPECT_EQ(Hp(), 100);
  EXPECT_TRUE(Queued(sound_hit, 0.3));

  // Below the view it eats nothing.
  worm->y = w.view.y + w.view.h + 10;
  nRock* later = MakeRock(cx, worm->y + 100, 10);
  GameCollisions();
  EXPECT_EQ(later->destroyIn, 0);
}

TEST_F(PassTest, ShotsStrikeTheHeadUnlessTheyIgnoreThePlayer) {
  Object& head = Head(*player);
  auto shot = [&](double dx) {
    Projectile* p = Make<Projectile>(head.x + dx, head.y);
    p->sprite_index = sprite_find("sprite_bean");
    ObjectSyncDrawn(*p);
    p->ignores.push_back(std::string("Projectile"));  // shots never strike shots
    return p;
  };
  Projectile* hits = shot(0);
  Projectile* own = shot(10);
  own->ignores.push_back(std::string("Player"));  // the player's own: no member of its family
  GameCollisions();
  EXPECT_FALSE(hits->active);
  EXPECT_EQ(hits->destroyIn, 2);
  EXPECT_TRUE(own->active);

  // While the head still waits out its first frames, nothing strikes it.
  Projectile* early = shot(-10);
  head.ignoreFor = 3;
  GameCollisions();
  EXPECT_TRUE(early->active);
}

TEST_F(PassTest, AShotStrikesASolidOnceAndAPiercingOneIsNeverRetired) {
  nRock* rock = MakeRock(cx + 400, cy - 400, 10);
  Projectile* shot = Make<Projectile>(rock->x, rock->y);
  Projectile* through = Make<Projectile>(rock->x + 10, rock->y);
  for (Projectile* p : {shot, through}) {
    p->sprite_index = sprite_find("sprite_bean");
    ObjectSyncDrawn(*p);
    p->ignores.push_back(std::string("Projectile"));  // shots do not strike shots
  }
  through->isPiercing = true;
  GameCollisions();
  EXPECT_FALSE(shot->active);
  EXPECT_EQ(shot->destroyIn, 2);
  EXPECT_TRUE(through->active);
  ASSERT_EQ(through->ignores.size(), 2u);
  EXPECT_TRUE(ShouldIgnoreCollision(*through, *rock));
  GameCollisions();
  EXPECT_EQ(through->ignores.size(), 2u);  // it passes on without striking the rock again

  // A gem past its first invulnerable frames is knocked away, and the shot goes on, ignoring it.
  Gem* gem = Make<Gem>(cx - 400, cy - 400);
  gem->scale = 1;
  ObjectSyncDrawn(*gem);
  Projectile* atGem = Make<Projectile>(gem->x, gem->y);
  atGem->sprite_index = sprite_find("sprite_bean");
  ObjectSyncDrawn(*atGem);
  atGem->ignores.emplace_back(std::in_place_type<std::string>, "Projectile");
  const double gx = gem->x, gy = gem->y;
  GameCollisions();
  EXPECT_TRUE(atGem->active);
  EXPECT_TRUE(ShouldIgnoreCollision(*atGem, *gem));
  EXPECT_NE(std::make_pair(gem->x, gem->y), std::make_pair(gx, gy));
}

TEST_F(PassTest, TheHeadIsPlacedOverTheBodyAndThePlayerUnderTheHead) {
  player->finalAngle = 30, player->bodyAngle = 10;
  PlayerHitboxUpdate(*player);
  Object& head = Head(*player);
  EXPECT_EQ(player->hDist, 45);
  EXPECT_NEAR(head.x, cx + lengthdir_x(45, 130), 1e-9);
  EXPECT_NEAR(head.y, cy + lengthdir_y(45, 130), 1e-9);
  EXPECT_EQ(player->hx, head.x);
  EXPECT_EQ(player->hy, head.y);
  EXPECT_EQ(head.image_angle, 40);
  EXPECT_EQ(head.image_alpha, 0.8);
  head.x += 5, head.y -= 3;
  PlayerUpdateByHitbox(*player);
  EXPECT_NEAR(player->x, cx + 5, 1e-9);
  EXPECT_NEAR(player->y, cy - 3, 1e-9);
}

TEST_F(PassTest, HitboxesAreNoWorldObjects) {
  Hitbox* tip = w.create<Hitbox>(cx, cy);
  EXPECT_EQ(tip->ignoreFor, 5);
  EXPECT_EQ(tip->image_xscale, 2);
  EXPECT_FALSE(tip->visible);
  for (const Object* o : w.every<Object>()) EXPECT_NE(o, static_cast<Object*>(tip));
  RunFrames(5);
  EXPECT_EQ(tip->ignoreFor, 0);
  tip->scale = 3;
  RunFrames(1);
  EXPECT_EQ(tip->image_xscale, 3);
  EXPECT_EQ(tip->image_yscale, 3);
  // The player's goes with it.
  const Handle head = player->hitbox;
  w.destroy(player);
  EXPECT_FALSE(w.exists(head));
}

// ---- Predicates ----

TEST_F(PassTest, WhoMayCollide) {
  struct Case {
    const char* name;
    std::function<void(Object&)> change;
    bool alone, forced;
  };
  const Case cases[] = {
      {"ready, in the game box", [](Object&) {}, true, true},
      {"being removed", [](Object& o) { o.destroyIn = 2; }, false, false},
      {"inactive", [](Object& o) { o.active = false; }, false, false},
      {"ignoring", [](Object& o) { o.ignoreFor = 1; }, false, false},
      {"after a contact", [](Object& o) { o.ignoreCol = 1; }, false, false},
      {"frozen", [](Object& o) { o.freezeFor = 1; }, false, false},
      {"outside the game box", [](Object& o) { o.inGameBox = false; }, false, true},
      {"outside, priority 100", [](Object& o) { o.inGameBox = false, o.colPriority = 100; }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nRock* r = MakeRock(cx, cy, 10);
    c.change(*r);
    EXPECT_EQ(CanCollide(*r), c.alone);
    EXPECT_EQ(CanCollide(*r, true), c.forced);
  }
}

TEST_F(PassTest, WhatAnObjectIgnores) {
  nRock* a = MakeRock(cx, cy, 10);
  nRock* b = MakeRock(cx + 50, cy, 10);
  Gem* gem = Make<Gem>(cx, cy);
  EXPECT_FALSE(ShouldIgnoreCollision(*a, *b));
  EXPECT_TRUE(ShouldIgnoreCollision(*a, *a));
  IgnoreCollision(*a, b->handle());
  EXPECT_TRUE(ShouldIgnoreCollision(*a, *b));
  EXPECT_FALSE(ShouldIgnoreCollision(*b, *a));  // only the first one's list counts
  a->ignores.push_back(std::string("Gem"));
  EXPECT_TRUE(ShouldIgnoreCollision(*a, *gem));
  b->ignores.push_back(std::string("Rock"));  // a parent kind is not the exact kind
  EXPECT_FALSE(ShouldIgnoreCollision(*b, *a));
  w.destroy(gem);
  EXPECT_TRUE(ShouldIgnoreCollision(*b, *gem));  // gone
  EXPECT_TRUE(ShouldIgnoreCollision(*gem, *b));
}

TEST_F(PassTest, CountingByOwner) {
  Hive* hive = Make<Hive>(cx, cy);
  for (int i = 0; i < 3; i++) Make<Bee>(cx, cy)->owner = hive->handle();
  Make<Bee>(cx, cy);  // a bee of no hive
  Make<nRock>(cx, cy)->owner = hive->handle();
  EXPECT_EQ(ObjectsCountByOwner<Bee>(hive->handle()), 3);
  EXPECT_EQ(ObjectsCountByOwner(hive->handle()), 4);
  EXPECT_EQ(ObjectsCountByOwner<Hitbox>(player->handle()), 1);  // its head, which is no world object
}

// ---- The buckets behind the pair stages ----

// A box is kept only for a shape that can touch something: one with a finite place and reach and no side
// scaled to nothing.
TEST_F(PassTest, AReachBoxIsEmptyForAShapeThatCannotTouch) {
  const int disc = sprite_find("sprite_controller_indicator");  // radius 61
  struct Case {
    const char* what;
    std::function<void(Object&)> change;
    double width;  // of the box about where it stands; -1: none
  };
  const Case cases[] = {
      {"as it stands", [](Object&) {}, 122},
      {"mirrored, far off and stretched", [](Object& o) { o.image_xscale = -1, o.image_yscale = 2, o.x = 1e6; }, 244},
      // Its reach is lost in the rounding of where it stands, but it is still there to touch.
      {"scaled to almost nothing", [](Object& o) { o.image_xscale = o.image_yscale = 1e-200; }, 0},
      {"x infinite", [](Object& o) { o.x = INFINITY; }, -1},
      {"x minus infinite", [](Object& o) { o.x = -INFINITY; }, -1},
      {"x NaN", [](Object& o) { o.x = NAN; }, -1},
      {"y infinite", [](Object& o) { o.y = INFINITY; }, -1},
      {"y NaN", [](Object& o) { o.y = NAN; }, -1},
      {"reach NaN", [](Object& o) { o.image_xscale = NAN; }, -1},
      {"reach infinite", [](Object& o) { o.image_yscale = INFINITY; }, -1},
      {"no width", [](Object& o) { o.image_xscale = 0; }, -1},
      {"no height", [](Object& o) { o.image_yscale = 0; }, -1},
      {"no sprite", [](Object& o) { o.sprite_index = o.mask_index = -1; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* o = Make<Object>(cx, cy - 300);
    o->sprite_index = disc;
    c.change(*o);
    const Box b = ReachBox(*o);
    ASSERT_EQ(b.empty(), c.width < 0);
    if (c.width >= 0) {
      EXPECT_NEAR(b.right - b.left, c.width, 1e-9);
      EXPECT_NEAR(b.bottom - b.top, c.width, 1e-9);
      EXPECT_EQ((b.left + b.right) / 2, o->x);
      EXPECT_EQ((b.top + b.bottom) / 2, o->y);
    }
    w.destroy(o);
  }
}

TEST(CollisionGrid, QueriesFindEveryOverlapInOrderAndFollowMoves) {
  CollisionGrid grid;
  std::vector<Box> boxes = {{0, 0, 10, 10}, {300, 0, 310, 10}, {}, {-5e6, 0, -5e6 + 10, 10}, {0, 0, 1000, 10}};
  grid.Build(boxes);
  std::vector<int> out;
  grid.Query({5, 5, 6, 6}, out);
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
  EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end());
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), 4), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), 2), 0);  // an empty box is in no cell
  grid.Query({-5e6 - 1, 1, -5e6 + 1, 2}, out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), 3);  // far off: the cells grow rather than miss it
  // Moved within the cells it stands in: met where it stands now, not where it stood (whether or not another
  // item has moved to other cells since).
  grid.Move(1, {350, 5, 360, 15});
  for (int round = 0; round < 2; round++) {
    grid.Query({355, 10, 356, 11}, out);
    EXPECT_EQ(std::count(out.begin(), out.end(), 1), 1) << round;
    grid.Query({302, 2, 303, 3}, out);
    EXPECT_EQ(std::count(out.begin(), out.end(), 1), 0) << round;
    if (round == 0) grid.Move(0, {-5e6, 0, -5e6 + 10, 10});
  }
  grid.Query({5, 5, 6, 6}, out);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 0);
  grid.Query({-5e6 - 1, 1, -5e6 + 1, 2}, out);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 1);
  grid.Query({}, out);
  EXPECT_TRUE(out.empty());
}

// On quarter units, so that boxes a quarter, a half or a whole unit apart (within the grid's slack, or just
// beyond it) come up, and some of them across a border of its cells.
double Quarter(double v) { return std::round(v * 4) / 4; }

// A box just right of or below `query`, touching it or up to a unit and a half away.
Box BesideQuery(Random& rnd, const Box& query) {
  const double gap = 0.25 * rnd.irandom(6), w = Quarter(rnd.random_range(1, 80));
  return rnd.irandom(1) == 0 ? Box{query.right + gap, query.top, query.right + gap + w, query.bottom}
                             : Box{query.left, query.bottom + gap, query.right, query.bottom + gap + w};
}

// Item i moved to b in a grid over all the boxes and in another index over the same ones.
template <class Index>
void MoveInBoth(std::vector<Box>& boxes, CollisionGrid& grid, Index& other, int i, const Box& b) {
  boxes[size_t(i)] = b;
  grid.Move(i, b);
  other.Move(i, b);
}

// Two corner boxes that fix the cells (0 to 2048 both ways), then `count` boxes up to 140 across scattered
// over them, in quarter units.
std::vector<Box> CornersAndScattered(Random& rnd, int count) {
  auto q = Quarter;
  std::vector<Box> boxes = {{0, 0, 1, 1}, {2047, 2047, 2048, 2048}};
  for (int i = 0; i < count; i++) {
    const double x = q(rnd.random_range(0, 1900)), y = q(rnd.random_range(0, 1900));
    boxes.push_back({x, y, x + q(rnd.random_range(0, 140)), y + q(rnd.random_range(0, 140))});
  }
  return boxes;
}

// However items have moved, a grid answers as one built anew over the boxes where they now stand (the two
// corner boxes stay, so both lay the same cells): down to an item moved out of the query's cells to just
// across a border, within the slack of it, which such a grid does not give.
TEST(CollisionGrid, AfterMovesAnswersAsOneBuiltWhereTheyStand) {
  Random rnd;
  rnd.seed(11);
  auto q = Quarter;
  std::vector<Box> boxes = CornersAndScattered(rnd, 200);
  CollisionGrid grid;
  grid.Build(boxes);
  std::vector<int> got, expected;
  for (int n = 0; n < 300; n++) {
    // A query just left of (or above) a border between cells, and an item moved to just beyond it.
    const double border = 256.0 * (1 + rnd.irandom(6)), along = q(rnd.random_range(0, 1800));
    const double gap = 0.25 * rnd.irandom(3), gapMoved = 0.25 * rnd.irandom(3);
    const bool across = rnd.irandom(1) == 0;
    Box query{border - 40, along, border - gap, along + 60};
    Box moved{border + gapMoved, along + 10, border + 50, along + 30};
    if (!across) {
      query = {along, border - 40, along + 60, border - gap};
      moved = {along + 10, border + gapMoved, along + 30, border + 50};
    }
    const int i = 2 + rnd.irandom(199);
    boxes[size_t(i)] = n % 5 == 4 ? Box{} : moved;
    grid.Move(i, boxes[size_t(i)]);
    CollisionGrid fresh;
    fresh.Build(boxes);
    const int from = n % 3 == 0 ? rnd.irandom(int(boxes.size())) : 0;
    grid.Query(query, got, from);
    fresh.Query(query, expected, from);
    ASSERT_EQ(got, expected) << "query " << n << " from " << from;
  }
}

// A mover pushed by its contacts asks again and again from about where it stood, each time from later items
// on, while those it meets are pushed too: every answer is a fresh grid's over the boxes as they now stand.
TEST(CollisionGrid, AMoverAskingAgainAsItIsPushedMeetsWhatNowLiesAboutIt) {
  Random rnd;
  rnd.seed(5);
  auto q = Quarter;
  std::vector<Box> boxes = CornersAndScattered(rnd, 300);
  CollisionGrid grid;
  grid.Build(boxes);
  std::vector<int> got, expected;
  auto move = [&](int i, const Box& b) {
    boxes[size_t(i)] = b;
    grid.Move(i, b);
  };
  auto shifted = [&](const Box& b, double d) {
    const double dx = q(rnd.random_range(-d, d)), dy = q(rnd.random_range(-d, d));
    return Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
  };
  for (int chain = 0; chain < 60; chain++) {
    const int mover = 2 + rnd.irandom(299);
    Box at = boxes[size_t(mover)];
    int from = 0;
    for (int step = 0; step < 12; step++) {
      CollisionGrid fresh;
      fresh.Build(boxes);
      grid.Query(at, got, from);
      fresh.Query(at, expected, from);
      ASSERT_EQ(got, expected) << "chain " << chain << " step " << step << " from " << from;
      // One it met pushed a little, or one from anywhere moved to just beside where it now is.
      if (!got.empty() && rnd.irandom(1) == 0) {
        const int met = got[size_t(rnd.irandom(int(got.size()) - 1))];
        if (met >= 2) move(met, shifted(boxes[size_t(met)], step % 3 == 2 ? 40 : 4));
      } else {
        move(2 + rnd.irandom(299), BesideQuery(rnd, shifted(at, 20)));
      }
      // Itself pushed a little (now and then further), asking from a later item on (now and then from
      // one before the last, or from the first).
      at = shifted(at, step % 4 == 3 ? 60 : 15);
      move(mover, at);
      const int k = rnd.irandom(9);
      from = k == 0 ? 0 : k == 1 ? std::max(0, from - 5) : std::min(int(boxes.size()), from + rnd.irandom(25));
    }
  }
}

// Boxes over many cells, queries over many cells, some items moved: each item that overlaps comes once, in
// order, and nothing comes whose box lies farther off than the slack, though it shares a cell with the query
// (nor from a cell the query does not reach, as a mark left over from the last would). Asked from an item
// on, the same less those before it.
TEST(CollisionGrid, QueriesOverManyCellsGiveEachOverlapOnceInOrder) {
  Random rnd;
  rnd.seed(3);
  auto randomBox = [&] {
    const double x = rnd.random_range(0, 2000), y = rnd.random_range(0, 2000);
    return Box{x, y, x + rnd.random_range(0, 600), y + rnd.random_range(0, 600)};
  };
  std::vector<Box> boxes(300);
  for (Box& b : boxes) b = randomBox();
  CollisionGrid grid;
  grid.Build(boxes);
  auto overlap = [](const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  std::vector<int> out;
  for (int q = 0; q < 400; q++) {
    if (q % 50 == 49) {
      const int i = rnd.irandom(int(boxes.size()) - 1);
      boxes[size_t(i)] = randomBox();
      grid.Move(i, boxes[size_t(i)]);
    }
    const Box box = randomBox();
    grid.Query(box, out);
    ASSERT_TRUE(std::adjacent_find(out.begin(), out.end(), std::greater_equal<int>()) == out.end()) << q;
    const Box reach{box.left - kGridSlack, box.top - kGridSlack, box.right + kGridSlack, box.bottom + kGridSlack};
    for (int i : out) EXPECT_TRUE(overlap(boxes[size_t(i)], reach)) << "query " << q << " item " << i;
    for (size_t i = 0; i < boxes.size(); i++) {
      if (overlap(boxes[i], box)) {
        EXPECT_TRUE(std::binary_search(out.begin(), out.end(), int(i))) << "query " << q << " item " << i;
      }
    }
    const int from = rnd.irandom(int(boxes.size()));
    std::vector<int> later, expected;
    std::copy_if(out.begin(), out.end(), std::back_inserter(expected), [&](int i) { return i >= from; });
    grid.Query(box, later, from);
    EXPECT_EQ(later, expected) << "query " << q << " from " << from;
  }
}

// Whatever the boxes, the stretches, the queries and the moves, the buckets answer as a grid built over
// the same boxes: the same items, in the same order, down to those within the slack but in other cells.
TEST(StretchBuckets, AnswerAsAGridOverTheSameBoxes) {
  Random rnd;
  rnd.seed(5);
  auto q = Quarter;
  std::vector<int> got, expected;
  for (int round = 0; round < 40; round++) {
    SCOPED_TRACE(round);
    Stretches stretches;
    double y = rnd.random_range(-60000, 0);
    for (int k = rnd.irandom(12); k >= 0; k--) {
      const double top = q(y + rnd.random_range(0, 5000)), bottom = q(top + rnd.random_range(0, 400));
      stretches.push_back({top, bottom});
      y = bottom + 1;
    }
    const double lowest = stretches.front().first, highest = stretches.back().second;
    auto nearStretch = [&] {
      const auto& [top, bottom] = stretches[size_t(rnd.irandom(int(stretches.size()) - 1))];
      return q(rnd.random_range(top - 100, bottom + 100));
    };
    auto randomBox = [&]() -> Box {
      switch (rnd.irandom(9)) {
        case 0: return {};  // no shape
        case 1: {           // a wall, across the shaft's width and maybe several stretches
          const double t = nearStretch();
          return {q(rnd.random_range(0, 600)), t, q(rnd.random_range(600, 1200)), q(t + rnd.random_range(0, 3000))};
        }
        case 2: {  // anywhere along the shaft
          const double x = q(rnd.random_range(0, 1200)), t = q(rnd.random_range(lowest - 3000, highest + 3000));
          return {x, t, x + 60, t + 60};
        }
        default: {
          const double x = q(rnd.random_range(0, 1200)), t = nearStretch(), r = q(rnd.random_range(5, 130));
          return {x - r, t - r, x + r, t + r};
        }
      }
    };
    std::vector<Box> boxes(size_t(rnd.irandom(300)));
    for (Box& b : boxes) b = randomBox();
    CollisionGrid grid;
    StretchBuckets buckets;
    grid.Build(boxes);
    buckets.Build(stretches, boxes);
    for (int n = 0; n < 150; n++) {
      Box query;
      if (n % 10 == 9) {
        query = randomBox();  // maybe outside every stretch
      } else {
        const auto& [top, bottom] = stretches[size_t(rnd.irandom(int(stretches.size()) - 1))];
        const double t = q(rnd.random_range(top, bottom)), b = q(rnd.random_range(t, bottom));
        const double x = q(rnd.random_range(0, 1100));
        query = {x, t, q(x + rnd.random_range(0, 150)), b};
      }
      if (!boxes.empty() && n % 3 == 0) {
        // One moved: anywhere, or just beside the query, touching it or up to a unit and a half away.
        const int i = rnd.irandom(int(boxes.size()) - 1);
        Box b = randomBox();
        if (n % 2 == 0 && !query.empty()) b = BesideQuery(rnd, query);
        MoveInBoth(boxes, grid, buckets, i, b);
      }
      const int from = n % 4 == 0 ? rnd.irandom(int(boxes.size())) : 0;
      grid.Query(query, expected, from);
      buckets.Query(query, got, from);
      ASSERT_EQ(got, expected) << "query " << n << " from " << from;
    }
  }
}


// Buckets renewed from pass to pass answer as a grid built over that pass's boxes: when nothing stands
// elsewhere (the last pass's moves are undone), when a box or a stretch differs by as little as a quarter of
// a unit, when a stretch reaches over boxes that were in none, when a box stands by another stretch, and when
// one more box comes or one goes. Each pass asks again, before its own moves, what the pass before asked
// beside its moves.
TEST(StretchBuckets, RenewedFromPassToPassAnswerAsAGridOverThatPassesBoxes) {
  Random rnd;
  rnd.seed(13);
  auto q = Quarter;
  std::vector<int> got, expected;
  for (int round = 0; round < 20; round++) {
    SCOPED_TRACE(round);
    Stretches stretches;
    for (double y = q(rnd.random_range(-30000, 0)); stretches.size() < 1 + size_t(rnd.irandom(5)); y += 2000)
      stretches.push_back({y, q(y + rnd.random_range(50, 800))});
    auto boxNear = [&](size_t k) {
      const auto& [top, bottom] = stretches[k % stretches.size()];
      const double x = q(rnd.random_range(0, 1200)), y = q(rnd.random_range(top - 60, bottom + 60));
      const double r = q(rnd.random_range(5, 130));
      return Box{x - r, y - r, x + r, y + r};
    };
    // A third of them in the gap just below a stretch, in none until it reaches further.
    auto boxBelow = [&](size_t k) {
      const double x = q(rnd.random_range(0, 1200)), y = q(stretches[k % stretches.size()].second + 200);
      return Box{x - 50, y - 50, x + 50, y + 50};
    };
    std::vector<Box> built(size_t(1 + rnd.irandom(120)));
    for (size_t i = 0; i < built.size(); i++) built[i] = i % 3 == 0 ? boxBelow(i) : boxNear(i);
    StretchBuckets buckets;
    std::vector<Box> asked;  // the last pass's queries
    const char* changes[] = {"nothing",          "a box by a quarter", "a box to no shape", "a stretch reaching further",
                             "by another stretch", "a box more",         "a box fewer"};
    for (int pass = 0; pass < 30; pass++) {
      const int change = pass == 0 ? 0 : rnd.irandom(6);
      SCOPED_TRACE(changes[change]);
      const size_t i = size_t(rnd.irandom(int(built.size()) - 1));
      switch (change) {
        case 1: built[i].right += 0.25; break;
        case 2: built[i] = Box{}; break;
        case 3: {
          const Box gap = boxBelow(i);
          stretches[i % stretches.size()].second += rnd.irandom(1) == 0 ? 0.25 : 300;
          asked.push_back({0, gap.top, 1200, gap.bottom});
          break;
        }
        case 4: built[i] = boxNear(i + 1); break;
        case 5: built.push_back(boxNear(i)); break;
        case 6:
          if (built.size() > 1) built.pop_back();
          break;
      }
      std::vector<Box> boxes = built;
      buckets.Renew(stretches, boxes);
      CollisionGrid grid;
      grid.Build(boxes);
      for (const Box& query : asked) {
        grid.Query(query, expected);
        buckets.Query(query, got);
        ASSERT_EQ(got, expected) << "asked again, pass " << pass;
      }
      asked.clear();
      for (int n = 0; n < 12; n++) {
        const Box query = boxNear(size_t(rnd.irandom(int(stretches.size()) - 1)));
        // Moved just beside the query, or out of the stretches.
        const Box moved = n % 2 == 0 ? BesideQuery(rnd, query) : Box{0, 90000, 10, 90010};
        MoveInBoth(boxes, grid, buckets, rnd.irandom(int(boxes.size()) - 1), moved);
        grid.Query(query, expected);
        buckets.Query(query, got);
        ASSERT_EQ(got, expected) << "pass " << pass << " query " << n;
        asked.push_back(query);
      }
    }
  }
}

// Boxes about the play with a few far ones anywhere up and down the shaft (which the grid lists at its edges),
// queries about the play, at the far ones, at one moved out into the shaft and about the origin (no box of
// no shape may answer), moves near and far, beside the query, out to the far shaft and to no shape: the grid answers as one built over all the same boxes, down to those within the slack but in other
// cells of that grid.
TEST(SpreadGrid, AnswersAsAGridOverAllTheBoxes) {
  Random rnd;
  rnd.seed(9);
  auto q = Quarter;
  std::vector<int> got, expected;
  for (int round = 0; round < 40; round++) {
    SCOPED_TRACE(round);
    const double playTop = q(rnd.random_range(-40000, 0)), playBottom = q(playTop + rnd.random_range(300, 3000));
    auto box = [&](double x, double y, double r) { return Box{q(x - r), q(y - r), q(x + r), q(y + r)}; };
    auto inPlay = [&] {
      return box(rnd.random_range(0, 1200), rnd.random_range(playTop, playBottom), rnd.random_range(5, 130));
    };
    auto anywhere = [&] { return box(rnd.random_range(0, 1200), rnd.random_range(-70000, 30000), rnd.random_range(5, 60)); };
    std::vector<Box> boxes;
    std::vector<int> far;
    const int count = rnd.irandom(250);
    for (int i = 0; i < count; i++) {
      const bool isFar = rnd.irandom(9) == 0;
      if (isFar) far.push_back(i);
      boxes.push_back(rnd.irandom(19) == 0 ? Box{} : isFar ? anywhere() : inPlay());
    }
    CollisionGrid grid;
    SpreadGrid spread;
    grid.Build(boxes);
    spread.Build(boxes, far);
    // The cells about the play start at the top left of the boxes there, a cell (256) each way: a query
    // against one of their borders, and an item moved just across it, meet in the grid over all whenever
    // that grid has no border between them.
    double left = INFINITY, top = INFINITY;
    for (size_t i = 0; i < boxes.size(); i++)
      if (!boxes[i].empty() && std::find(far.begin(), far.end(), int(i)) == far.end())
        left = std::min(left, boxes[i].left), top = std::min(top, boxes[i].top);
    int movedOut = -1;  // the last one moved out into the shaft
    for (int n = 0; n < 150; n++) {
      Box query = n % 11 == 10                 ? Box{-2, -2, 2, 2}  // where an empty box would be met, taken as one
                  : n % 10 == 9 && movedOut >= 0 ? boxes[size_t(movedOut)]
                  : n % 5 == 4 && !far.empty() ? boxes[size_t(far[size_t(rnd.irandom(int(far.size()) - 1))])]
                  : n % 7 == 6                 ? anywhere()
                                               : inPlay();
      if (!boxes.empty() && std::isfinite(left) && n % 5 == 2) {
        const double border = 256 * (1 + rnd.irandom(3)), before = 0.25 * rnd.irandom(2), gap = 0.25 * rnd.irandom(5);
        const double x = q(rnd.random_range(0, 1000)), y = q(rnd.random_range(playTop, playBottom));
        const int i = rnd.irandom(int(boxes.size()) - 1);
        if (rnd.irandom(1) == 0) {
          query = {left + border - before - 40, y, left + border - before, y + 30};
          boxes[size_t(i)] = {query.right + gap, y + 10, query.right + gap + 20, y + 50};
        } else {
          query = {x, top + border - before - 40, x + 30, top + border - before};
          boxes[size_t(i)] = {x + 10, query.bottom + gap, x + 50, query.bottom + gap + 20};
        }
        grid.Move(i, boxes[size_t(i)]);
        spread.Move(i, boxes[size_t(i)]);
      } else if (!boxes.empty() && n % 3 == 0) {
        // One moved: about the play, out into the shaft, to no shape, or just beside the query, touching it or
        // up to a unit and a half away.
        const int i = rnd.irandom(int(boxes.size()) - 1);
        Box b;
        switch (rnd.irandom(5)) {
          case 0: b = anywhere(), movedOut = i; break;
          case 1: b = Box{}; break;
          case 2: b = inPlay(); break;
          default:
            if (!query.empty()) b = BesideQuery(rnd, query);
        }
        MoveInBoth(boxes, grid, spread, i, b);
      }
      const int from = n % 4 == 0 ? rnd.irandom(int(boxes.size())) : 0;
      grid.Query(query, expected, from);
      spread.Query(query, got, from);
      ASSERT_EQ(got, expected) << "query " << n << " from " << from;
    }
  }
}

}  // namespace
