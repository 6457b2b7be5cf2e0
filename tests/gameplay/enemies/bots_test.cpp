#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "foundation/easing.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/object_setup.h"
#include "gameplay/world/projectile.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

namespace {

class BotsTest : public WorldObjectTest {
 protected:
  // A plain object for the enemy to aim at, 500 from (px, py) along a.
  Object* TargetAt(double px, double py, double a) {
    return w.create<Object>(px + lengthdir_x(500, a), py + lengthdir_y(500, a));
  }
  // The frames (counted from 1 after the engagement) at which new shots appear, over `frames` frames.
  std::vector<int> ShotFrames(int frames, uint64_t after) {
    std::vector<int> at;
    for (int f = 1; f <= frames; f++) {
      RunFrames(1);
      for (Projectile* p : w.every<Projectile>())
        if (p->serial() > after) {
          at.push_back(f);
          after = p->serial();
        }
    }
    return at;
  }
  static std::vector<int> Gaps(const std::vector<int>& at) {
    std::vector<int> g;
    for (size_t i = 1; i < at.size(); i++) g.push_back(at[i] - at[i - 1]);
    return g;
  }
};

TEST_F(BotsTest, TurretsSnapToTheEndsOfTheirArc) {
  struct Case {
    const char* kind;
    double dir;
    double facing;              // the bot's angle, or the spider's drawn angle
    std::optional<double> a;    // the direction to the target from the pivot; none: no target
    double aim;                 // where the turret turns to
  };
  const std::vector<Case> cases = {
      {"Bot", 1, 0, 270, 270},  {"Bot", 1, 0, 90, 90},    {"Bot", 1, 0, 60, 315},
      {"Bot", 1, 0, 120, 225},  {"Bot", 1, 0, {}, 300},   {"Bot", -1, 0, 270, 270},
      {"Bot", -1, 0, 90, 90},   {"Bot", -1, 0, 60, 315},  {"Bot", -1, 0, 120, 225},
      {"Bot", -1, 0, {}, 240},  {"Bot", 1, 30, 40, 345},  {"Bot", 1, 30, 240, 255},
      {"SpiderBot", 1, 0, 90, 90},   {"SpiderBot", 1, 0, 270, 270}, {"SpiderBot", 1, 0, 0, 20},
      {"SpiderBot", 1, 0, 180, 160}, {"SpiderBot", -1, 30, 60, 60}, {"SpiderBot", -1, 30, 0, 50},
      {"SpiderBot", 1, 30, {}, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " dir " + std::to_string(int(c.dir)) + " facing " +
                 std::to_string(int(c.facing)) + " a " + (c.a ? std::to_string(int(*c.a)) : "none"));
    auto* bot = static_cast<Bot*>(SpawnObject(600, ViewMidY(), c.kind));
    bot->dir = c.dir;
    const bool spider = std::string(c.kind) == "SpiderBot";
    if (spider) {
      bot->finalAngle = c.facing;
    } else {
      bot->angle = c.facing;
    }
    // The pivots: 70 out below the bot (turned 10 toward its back), 120 out along the spider's belly.
    const double pa = spider ? c.facing + 90 : c.facing + 270 - 10 * c.dir;
    const double len = spider ? 120 : 70;
    const double px = bot->x + lengthdir_x(len, pa), py = bot->y + lengthdir_y(len, pa);
    Object* t = c.a ? TargetAt(px, py, *c.a) : nullptr;
    if (t) bot->target = t->handle();
    bot->aimAngle = 123;
    bot->Draw();
    EXPECT_NEAR(angle_difference(bot->tAimAngle, c.aim), 0, 1e-9);
    // The muzzle is 60 beyond the pivot along the turret's heading, and shots leave along it.
    EXPECT_NEAR(bot->projAimDir, bot->aimAngle, 1e-9);
    if (!spider || t) {
      EXPECT_NEAR(bot->xProjSpawn, px + lengthdir_x(60, 123), 1e-9);
      EXPECT_NEAR(bot->yProjSpawn, py + lengthdir_y(60, 123), 1e-9);
    } else {
      EXPECT_EQ(bot->aimAngle, c.aim);  // with nothing to aim at the spider's turret snaps straight out
    }
    bot->inEdit = true;  // goes without a gem or a blast
    w.destroy(bot);
    if (t) w.destroy(t);
  }
}

TEST_F(BotsTest, BurstTiming) {
  struct Case {
    const char* name;
    const char* kind;
    double spd;
    double aboveView;  // how far above the view's top edge it hangs; 0: on screen
    int frames;
    std::vector<int> shots;  // frames after the engagement at which its shots leave
    bool keepsTarget;
  };
  const std::vector<Case> cases = {
      // 4 shots 41 apart, a rest of 61, and the next burst's first 41 later.
      {"bot", "Bot", 1, 0, 300, {42, 83, 124, 165, 267}, true},
      {"bot at half speed", "Bot", 0.5, 0, 340, {82, 163, 244, 325}, true},
      // 2 shots 21 apart, a rest of 61, then the next pair.
      {"spider bot", "SpiderBot", 1, 0, 150, {22, 43, 125, 146}, true},
      {"bot far above the view lets its target go at its first shot", "Bot", 1, 300, 300, {42}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSpd(c.spd);
    const double y = c.aboveView > 0 ? w.view.y - c.aboveView : ViewMidY();
    auto* bot = static_cast<Bot*>(SpawnObject(600, y, c.kind));
    Object* t = w.create<Object>(600, y + 600);
    // The engagement of the collision pass: the target, and "combat" at once.
    bot->target = t->handle();
    bot->StateSet("combat");
    const std::vector<int> shots = ShotFrames(c.frames, bot->serial());
    EXPECT_EQ(shots, c.shots);
    EXPECT_EQ(bot->target != noone, c.keepsTarget);
    bot->inEdit = true;
    w.destroy(bot);
    w.destroy(t);
    for (Projectile* p : w.every<Projectile>()) w.destroy(p);
  }
  SetSpd(1);
}

TEST_F(BotsTest, SpiderTurretHoldsStillThreeStepsAfterEachShot) {
  auto* spider = SpawnObject<SpiderBot>(600, ViewMidY());
  Object* t = w.create<Object>(1100, ViewMidY() + 600);
  spider->target = t->handle();
  spider->StateSet("combat");
  const uint64_t after = spider->serial();
  std::vector<double> aims;
  int shotAt = 0;
  for (int f = 1; f <= 40 && !shotAt; f++) {
    RunFrames(1);
    for (Projectile* p : w.every<Projectile>())
      if (p->serial() > after) shotAt = f;
  }
  ASSERT_EQ(shotAt, 22);
  EXPECT_EQ(spider->turretFreeze, 3);
  spider->tAimAngle = spider->aimAngle + 90;  // far from where it points
  const double held = spider->aimAngle;
  for (int f = 0; f < 3; f++) {
    spider->Step();
    EXPECT_EQ(spider->aimAngle, held) << f;
  }
  spider->Step();
  EXPECT_NEAR(angle_difference(spider->aimAngle, held), 3, 1e-9);
}

TEST_F(BotsTest, ASpiderFallsOffWhenItsRockGoesOnlyOnceItWasEngaged) {
  for (bool engaged : {true, false}) {
    SCOPED_TRACE(engaged ? "engaged" : "never engaged");
    auto* rock = SpawnObject<nRock>(600, ViewMidY());
    rock->param1 = 5;  // "l2": a large rock with a spider's slot
    ObjectSetup(*rock);
    auto* spider = Ready<SpiderBot>(600, ViewMidY());
    HookObjectTo(*spider, rock);
    ASSERT_EQ(spider->hookedTo, rock->handle());
    spider->angle = 20;
    Object* t = w.create<Object>(600, ViewMidY() + 800);
    if (engaged) spider->target = t->handle();
    spider->Step();
    EXPECT_EQ(spider->onTheRock, engaged);

    rock->despawning = true;  // gone whole
    w.destroy(rock);
    spider->Step();
    EXPECT_FALSE(spider->onTheRock);
    if (engaged) {
      EXPECT_EQ(spider->kbSpd, 5);
      EXPECT_EQ(spider->kbDir, 110);  // along its belly
      EXPECT_EQ(spider->kbSpdHold, 10);
      EXPECT_EQ(spider->noControlFor, 3);
      EXPECT_EQ(std::abs(spider->angleSpd), 1.5);
    } else {
      EXPECT_EQ(spider->kbSpd, 0);  // it hangs on in mid-air
      EXPECT_EQ(spider->angleSpd, 0);
    }
    spider->inEdit = true;
    w.destroy(spider);
    w.destroy(t);
  }
}

TEST_F(BotsTest, DestroyedBotsLeaveAGemAndABlastInPlayOnly) {
  struct Case {
    const char* name;
    const char* kind;
    const char* state;
    bool inEdit;
    bool effects;
  };
  const std::vector<Case> cases = {
      {"a bot in play", "Bot", "running", false, true},
      {"a spider bot in test play", "SpiderBot", "test", false, true},
      {"a bot placed in the editor", "Bot", "running", true, false},
      {"a bot while the run is over", "Bot", "over", false, false},
      {"the editor's dummy", "DummyBot", "running", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameStateSet(c.state);
    for (Gem* g : w.every<Gem>()) w.destroy(g);
    for (Explosion* e : w.every<Explosion>()) w.destroy(e);
    auto* bot = static_cast<Object*>(SpawnObject(600, ViewMidY(), c.kind));
    bot->inEdit = c.inEdit;
    w.destroy(bot);
    EXPECT_EQ(w.count<Gem>(), c.effects ? 1 : 0);
    EXPECT_EQ(w.count<Explosion>(), c.effects ? 1 : 0);
    if (c.effects) {
      EXPECT_EQ(w.first<Explosion>()->blastRadius, 256);
    }
  }
  GameStateSet("waiting");
}

}  // namespace
