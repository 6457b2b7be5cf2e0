#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "foundation/easing.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/player/player.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/object_setup.h"
#include "gameplay/world/projectile.h"
#include "support/world_fixture.h"

namespace {

class ShootersTest : public WorldObjectTest {
 protected:
  template <class T>
  T* Placed(double p1, double dir) {
    T* o = SpawnObject<T>(600, ViewMidY());
    o->param1 = p1;
    o->dir = dir;
    ObjectSetup(*o);
    o->freezeFor = 0;
    return o;
  }
  // The shots made since the last call, in the order they were made.
  std::vector<Projectile*> NewShots() {
    std::vector<Projectile*> out;
    for (Projectile* p : w.every<Projectile>())
      if (p->serial() > seen_) out.push_back(p);
    if (!out.empty()) seen_ = out.back()->serial();
    return out;
  }
  static std::vector<double> Sorted(std::vector<double> v) {
    for (double& d : v) {
      d = std::round(NormalizedAngle(d) * 1000) / 1000;
      if (d == 360) d = 0;  // a hair below 0 rounds up to a full turn
    }
    std::sort(v.begin(), v.end());
    return v;
  }
  static std::vector<double> Ring(double first, double step, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; i++) v.push_back(first + step * i);
    return Sorted(v);
  }
  uint64_t seen_ = 0;
};

// ---- Puffer ----

TEST_F(ShootersTest, PufferVolleysAndTheRingsHalfTurnBetweenThem) {
  struct Case {
    int turrets;
    double dir;
    double first;   // the first volley's first heading
    double second;  // the second volley's, 61 steps later
  };
  const Case cases[] = {
      {4, 1, 270, 315},                      // the ring turns its 45 just in time
      {3, 1, 270, 315},                      // 45 of its 60 by then: not quite into the gaps
      {5, -1, 90, 126},                      // mirrored: from straight up, 36 turned
      {7, 1, 270, 270 + 360.0 / 14},         // half of 51.4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.turrets) + " turrets, dir " + std::to_string(int(c.dir)));
    auto* puffer = Placed<Puffer>(c.turrets, c.dir);
    Object* t = w.create<Object>(600, ViewMidY() + 600);
    puffer->target = t->handle();
    puffer->StateSet("combat");  // as the engagement does
    NewShots();
    seen_ = puffer->serial();
    const double step = 360.0 / c.turrets;

    std::vector<int> volleys;
    std::vector<std::vector<double>> headings;
    std::vector<double> drawn;  // the drawn turrets' directions from the centre, just after the first volley
    for (int f = 1; f <= 70; f++) {
      RunFrames(1);
      const auto shots = NewShots();
      if (shots.empty()) continue;
      volleys.push_back(f);
      std::vector<double> h;
      for (Projectile* p : shots) h.push_back(p->direction);
      headings.push_back(h);
      if (volleys.size() == 1) {
        w.draw.Reset();
        puffer->Draw();
        const int turret = sprite_find("sprite_enemy_puffer_turret");
        for (const DrawCmd& d : w.draw.commands())
          if (d.type == DrawCmd::Sprite && d.id == turret) drawn.push_back(point_direction(puffer->x, puffer->y, d.f[1], d.f[2]));
      }
    }
    ASSERT_EQ(volleys, (std::vector<int>{1, 62}));
    EXPECT_EQ(Sorted(headings[0]), Ring(c.first, step, c.turrets));
    EXPECT_EQ(Sorted(headings[1]), Ring(c.second, step, c.turrets));
    EXPECT_EQ(Sorted(drawn), Ring(c.first, step, c.turrets)) << "the turrets stand where the shots leave";
    EXPECT_TRUE(puffer->State("idle"));
    EXPECT_EQ(puffer->shotCount, 0);
    puffer->inEdit = true;
    w.destroy(puffer);
    w.destroy(t);
    for (Projectile* p : w.every<Projectile>()) w.destroy(p);
  }
}

TEST_F(ShootersTest, PufferRecoilHoldsThreeStepsReturnsOverFourteenThenTheRingTurns) {
  auto* puffer = Placed<Puffer>(4, 1);
  puffer->target = w.create<Object>(600, ViewMidY() + 600)->handle();
  puffer->StateSet("combat");
  puffer->Step();  // the first volley
  std::vector<double> off, turn;
  for (int i = 0; i < 20; i++) {
    off.push_back(puffer->turretOff);
    turn.push_back(puffer->turretAngle);
    puffer->Step();
  }
  // After the volley's own step: held for that step and two more, then 1.5 back a step.
  EXPECT_EQ(off[0], -20);
  EXPECT_EQ(off[1], -20);
  EXPECT_EQ(off[2], -20);
  EXPECT_EQ(off[3], -18.5);
  EXPECT_EQ(off[15], -0.5);
  EXPECT_EQ(off[16], 0);  // the 14th step back
  EXPECT_EQ(turn[15], 0);
  EXPECT_EQ(turn[16], 1);  // the ring moves on the step the recoil is back
  EXPECT_EQ(turn[19], 4);
}

TEST_F(ShootersTest, APatrollingPufferTurnsAt64FromASide) {
  struct Case {
    double x, moveDir;
    bool turns;
  };
  const Case cases[] = {{1136 - 2, 1, true}, {1136 - 3, 1, false}, {64 + 2, -1, true}, {600, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(int(c.moveDir)));
    auto* puffer = Placed<Puffer>(5, 1);
    puffer->subType = 1;
    puffer->x = c.x;
    puffer->moveDir = c.moveDir;
    puffer->Step();
    EXPECT_EQ(puffer->moveDir, c.turns ? -c.moveDir : c.moveDir);
    EXPECT_EQ(puffer->x, c.turns ? c.x : c.x + 3 * c.moveDir);
    EXPECT_EQ(puffer->freezeFor, c.turns ? 5 : 0);
    EXPECT_EQ(puffer->scaleBump, c.turns ? 0.1 : 0);
    puffer->inEdit = true;
    w.destroy(puffer);
  }
}

// ---- RocketAlien ----

TEST_F(ShootersTest, RocketSchedule) {
  struct Case {
    double p1, dir;
    std::vector<int> rockets;       // steps of the first attack at which its rockets leave
    std::vector<bool> right;        // which turret each leaves from
    int windup;                     // the step it starts winding up
    bool nextRight;                 // the turret of the next attack's first rocket
  };
  const std::vector<Case> cases = {
      {1, 1, {11}, {true}, 12, false},
      {2, 1, {11, 91}, {true, false}, 92, true},
      {3, 1, {11, 91, 171}, {true, false, true}, 172, false},
      {1, -1, {11}, {false}, 12, true},
      {2, -1, {11, 91}, {false, true}, 92, false},
      {3, -1, {11, 91, 171}, {false, true, false}, 172, true},
      {0, 1, {}, {}, 1, true},  // nothing to fire: it winds up at once
  };
  Player* player = w.create<Player>(600, ViewMidY() + 800);
  for (const Case& c : cases) {
    SCOPED_TRACE("p1 " + std::to_string(int(c.p1)) + " dir " + std::to_string(int(c.dir)));
    auto* alien = Placed<RocketAlien>(c.p1, c.dir);
    alien->target = player->handle();
    alien->StateSet("combat");
    seen_ = alien->serial();
    std::vector<int> at;
    std::vector<bool> right;
    int windup = 0, next = 0;
    bool nextRight = false;
    // Steps as the frame runs them: the step, then the end step's clock.
    for (int step = 1; step <= 600 && !next; step++) {
      const bool wasCombat = alien->State("combat");
      alien->Step();
      alien->stateTime += 1;
      if (wasCombat && alien->State("windup") && !windup) windup = step;
      for (Projectile* r : NewShots()) {
        const bool fromRight = r->x == alien->tx2 && r->y == alien->ty2;
        EXPECT_TRUE(fromRight || (r->x == alien->tx1 && r->y == alien->ty1)) << "from a turret";
        EXPECT_NEAR(angle_difference(r->direction, 270 + alien->angle + (fromRight ? 30 : -30)), 0, 1e-9);
        EXPECT_EQ(r->ID, "rocket");
        EXPECT_EQ(r->target, player->handle());  // it homes on the player
        if (!windup) {
          at.push_back(step);
          right.push_back(fromRight);
        } else {
          next = step;
          nextRight = fromRight;
        }
      }
    }
    EXPECT_EQ(at, c.rockets);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(windup, c.windup);
    if (c.p1 > 0) {
      EXPECT_EQ(next, c.windup + 192) << "181 of wind-up, then 11 steps in";
      EXPECT_EQ(nextRight, c.nextRight);
    }
    alien->inEdit = true;
    w.destroy(alien);
    for (Projectile* p : w.every<Projectile>()) w.destroy(p);
  }
}

TEST_F(ShootersTest, ARocketAlienShowsItsHitHeadForTwentySteps) {
  auto* alien = Placed<RocketAlien>(2, 1);
  alien->StateSet("combat");
  for (int i = 0; i < 3; i++) alien->Step();  // attacking: head frame 1
  EXPECT_EQ(alien->headIndex, 1);
  RocketAlienHeadSet(*alien, 2, 20);
  for (int i = 0; i < 19; i++) alien->Step();
  EXPECT_EQ(alien->headIndex, 2);
  alien->Step();
  EXPECT_EQ(alien->headIndex, 0);
}

}  // namespace
