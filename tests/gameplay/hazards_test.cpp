/*
 * Runs mines, meteors, warning alerts and the worm frame by frame in a cleared field, and checks
 * their paths, timers, sounds and stats. Each test places its own hazards, often through the
 * spawner's record format, and uses the player's height to trigger them or hold them off. Heights
 * grow downward, so a smaller y is higher up. SetSpd pins the time scale that the hazards' paces
 * depend on. Serial numbers and handles let a test follow objects that are removed while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "engine/math.h"
#include "foundation/camera.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/rocks.h"
#include "gameplay/world/worm.h"
#include "interface/game_button.h"
#include "interface/hazard_warning.h"
#include "support/world_fixture.h"

namespace {

// Test play: the run's rules and the collision pass apply, but no obstacle sets are placed, so each test
// has only what it makes.
class HazardTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_TEST);
    // The cleared run's worm grinds on: stopped as the player's death stops it, and faded out.
    MixerStopLoopBySfxId(sound_rock_grind);
    // The old loop has to be gone before the audio log is cleared, since later tests count how
    // often the grind starts and whether it is playing.
    RunFramesUntil([] { return MixerLoopBySfxId(sound_rock_grind) == nullptr; }, "the grind never ended");
    audio.Clear();  // each test hears only its own hazards
  }
  Game& game() { return the<Game>(); }
  // Holds the time scale where it is put (the run controller eases toward its target every end step).
  void SetSpd(double s) {
    game().spd = s;
    game().targetSpd = s;
  }
  // A record placed as the spawner places it, at world (x, y) with the base line at 0.
  template <class T>
  T* Place(const std::string& kind, double x, double y, int type = -1, int moveDir = 1, double angle = 0,
           int set = 7, int dir = 1, bool mirror = false) {
    ObjData r;
    r.name = kind;
    // The record keeps x as a share of the playfield width and y as a height upward: on a field
    // 1200 wide, (600, -1000) is stored as 0.5 and 1000. The result is null if the spawned object
    // is not a T.
    r.x = x / game().width;
    r.y = -y;
    r.type = type;
    r.moveDir = moveDir;
    r.angle = angle;
    r.set = set;
    r.dir = dir;
    return dynamic_cast<T*>(SpawnFromData(r, mirror));
  }
  Mine* PlaceMine(double x, double y, int type, int moveDir = 1, double angle = 0, int set = 7) {
    return Place<Mine>("Mine", x, y, type, moveDir, angle, set);
  }
  // The explosions made after `since` was.
  std::vector<Explosion*> BlastsAfter(const Instance& since) {
    std::vector<Explosion*> out;
    // Serials grow with each object made, so a larger one means a later object. Blasts left over
    // from an earlier case are filtered out this way.
    for (Explosion* e : w.every<Explosion>())
      if (e->serial() > since.serial()) out.push_back(e);
    return out;
  }
  // The worm of a run, past its entry: climbing ("idle") at the difficulty's pace and factor 1.
  Worm* ClimbingWorm() {
    Worm* worm = WormStart();
    GameUpdateDifficulty(1);  // as the player's spawn does right after
    // Skips the wait and the entry by hand. The entry would leave the pace factor at 0.5, so the
    // factor and its clock are reset after the state change to give a full-speed climb.
    worm->delay = 0;
    worm->StateSet("idle");
    worm->spdMod = 1;
    worm->spdModEnd = 0;
    return worm;
  }
  double ViewBottom() const { return w.view.y + w.view.h; }
};

// ---- Mines ---------------------------------------------------------------------------------------

struct MinePathCase {
  const char* name;
  int type, moveDir;
  double angle, spd;
  double playerDy;  // the player's height relative to the mine (negative: above)
  bool arm;         // armed by the engagement before the run
  int frames;
  // Gets one position and one moveDir per frame, each read after that frame ran. Since a new
  // object sits out its first frame, path[1] is the first real step. It is called while the mine
  // still exists, so it may read the rails and the pin.
  std::function<void(const std::vector<Vec2>& path, const Mine& m, const std::vector<double>& moveDirs)> check;
};

TEST_F(HazardTest, EachMineVariantFollowsItsPath) {
  const std::vector<MinePathCase> cases = {
      {"static: stays put, only bobbing", 0, 1, 0, 1, -3000, false, 300,
       [](const std::vector<Vec2>& p, const Mine&, const std::vector<double>&) {
         for (const Vec2& v : p) {
           EXPECT_EQ(v.x, 600);
           EXPECT_NEAR(v.y, -1000, 21);
         }
       }},
      {"patrol: rolls 4 a frame and turns inside both rail ends", 1, 1, 0, 1, -3000, false, 600,
       [](const std::vector<Vec2>& p, const Mine& m, const std::vector<double>& dirs) {
         // The bounds start inside out, so the first point replaces both.
         double lo = 1e9, hi = -1e9;
         for (const Vec2& v : p) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
         // The margin of 8 is two steps of 4, as a mine may run a little past a rail end before it
         // turns.
         EXPECT_GE(lo, m.xWallLeft - 8);
         EXPECT_LE(hi, m.xWallRight + 8);
         EXPECT_GT(hi, m.xWallRight - 8) << "reached the right end";
         EXPECT_LT(lo, m.xWallLeft + 8) << "and the left one";
         EXPECT_DOUBLE_EQ(p[20].x - p[19].x, 4) << "heading right first";
         int turns = 0;
         for (size_t i = 1; i < dirs.size(); i++) turns += dirs[i] != dirs[i - 1];
         // One turn at the right end and one at the left: 600 frames at 4 a frame cover 2400
         // units, which must not be enough to reach a third turn.
         EXPECT_EQ(turns, 2);
       }},
      {"patrol, mirrored: heads left first", 1, -1, 0, 1, -3000, false, 60,
       [](const std::vector<Vec2>& p, const Mine&, const std::vector<double>&) {
         EXPECT_DOUBLE_EQ(p[20].x - p[19].x, -4);
       }},
      {"rotate: circles its pin 400 out, 1 degree a frame", 2, 1, 90, 1, -3000, false, 300,
       [](const std::vector<Vec2>& p, const Mine& m, const std::vector<double>&) {
         EXPECT_EQ(m.xPin, 600);
         EXPECT_EQ(m.yPin, -1000);
         // Starts at 1 because the mine does not move in its first frame. The angle then follows
         // the index: 90 + 1 = 91 at p[1], and 90 + 180 = 270, straight below the pin, at p[180].
         for (size_t i = 1; i < p.size(); i++) EXPECT_NEAR(point_distance(p[i].x, p[i].y, m.xPin, m.yPin), 400, 1.5);
         // Counter-clockwise from straight above the pin.
         EXPECT_NEAR(point_direction(m.xPin, m.yPin, p[1].x, p[1].y), 91, 0.5);
         EXPECT_NEAR(point_direction(m.xPin, m.yPin, p[180].x, p[180].y), 270, 0.5);
       }},
      {"rotate, other sense: clockwise", 2, -1, 90, 1, -3000, false, 100,
       [](const std::vector<Vec2>& p, const Mine& m, const std::vector<double>&) {
         // The other sense subtracts instead: 90 - 45 = 45 after 45 steps.
         EXPECT_NEAR(point_direction(m.xPin, m.yPin, p[45].x, p[45].y), 45, 0.5);
       }},
      {"fall: woken by a player within 2048, falls 7 a frame", 3, 1, 0, 1, -1500, false, 200,
       [](const std::vector<Vec2>& p, const Mine&, const std::vector<double>&) {
         // 199 steps of 7 make 1393; the allowance of 21 is for the bobbing, the same as for the
         // static mine.
         EXPECT_NEAR(p[199].y - p[0].y, 7 * 199, 21);
         EXPECT_EQ(p[199].x, 600);
       }},
      {"fall at time scale 0.5", 3, 1, 0, 0.5, -1500, false, 200,
       [](const std::vector<Vec2>& p, const Mine&, const std::vector<double>&) {
         EXPECT_NEAR(p[199].y - p[0].y, 3.5 * 199, 21);
       }},
      {"follow, armed: 5 a frame toward the player", 4, 1, 0, 1, -2500, true, 150,
       [](const std::vector<Vec2>& p, const Mine&, const std::vector<double>&) {
         // Over 126 frames, two turns of the clock's wobble (one at half speed), so its phase drops out.
         EXPECT_NEAR(p[10].y - p[136].y, 5 * 126, 15);
         EXPECT_NEAR(p[110].x, 600, 1);
       }},
      {"follow at time scale 0.5: its speed is scaled twice", 4, 1, 0, 0.5, -2500, true, 150,
       [](const std::vector<Vec2>& p, const Mine&, const std::vector<double>&) {
         // The scale counts twice: 5 * 0.5 * 0.5 = 1.25 a frame, or 157.5 over the 126 frames.
         EXPECT_NEAR(p[10].y - p[136].y, 1.25 * 126, 15);
       }},
      {"follow, not armed: waits", 4, 1, 0, 1, -2500, false, 150,
       [](const std::vector<Vec2>& p, const Mine&, const std::vector<double>&) {
         EXPECT_NEAR(p[149].y, p[0].y, 21);
       }},
  };
  for (const MinePathCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetSpd(c.spd);
    Mine* m = PlaceMine(600, -1000, c.type, c.moveDir, c.angle);
    ASSERT_NE(m, nullptr);
    Player* p = w.create<Player>(600, -1000 + c.playerDy);
    // Arming takes both the target and the state. It is done by hand, so a follow mine starts its
    // chase without a contact having to set it off.
    if (c.arm) {
      m->target = p->handle();
      m->StateSet("armed");
    }
    std::vector<Vec2> path;
    std::vector<double> dirs;
    for (int f = 0; f < c.frames; f++) {
      RunFrames(1);
      path.push_back({m->x, m->y});
      dirs.push_back(m->moveDir);
    }
    c.check(path, *m, dirs);
    // Must be set before the destroy: a mine removed without it explodes, and the blast would be
    // there for the next row.
    m->despawning = true;  // leave quietly
    w.destroy(m);
    w.destroy(p);
  }
}

TEST_F(HazardTest, FallMinesSleepUntilAPlayerComesNearThenAllWakeTogether) {
  Mine* near = PlaceMine(300, -1000, 3, 1, 0, 7);
  Mine* far = PlaceMine(900, -6000, 3, 1, 0, 8);  // another set, far above
  Mine* fixedMine = PlaceMine(600, -6000, 0, 1, 0, 8);
  Player* p = w.create<Player>(300, -3100);  // 2100 from the near one
  RunFrames(30);
  EXPECT_FALSE(near->active) << "a sleeping fall mine is left out of contacts";
  EXPECT_FALSE(far->active);
  EXPECT_TRUE(fixedMine->active) << "other mines wake at their first step";
  // Compared exactly, since a sleeping mine does not even bob.
  EXPECT_EQ(near->y, -1000);
  // Now 1900 above the near mine, inside the 2048 that wakes it; 2100 was just outside.
  p->y = -2900;
  RunFrames(1);
  EXPECT_TRUE(near->active);
  EXPECT_TRUE(far->active) << "4100 away, woken with the rest";
}

struct FuseCase {
  const char* kind;
  int type;
  int fuse;
};

// The fuse blows on the step it reaches 0 and the removal it starts is not undone by the next wake-up:
// one blast, 5 frames later, and the mine is gone.
TEST_F(HazardTest, AnArmedFuseBlowsExactlyOnce) {
  for (const FuseCase& c : {FuseCase{"Mine", 4, 180}, FuseCase{"ProximityMine", 0, 60}}) {
    SCOPED_TRACE(c.kind);
    auto* m = dynamic_cast<Mine*>(SpawnObject(600, -1000, c.kind));
    ASSERT_NE(m, nullptr);
    m->subType = c.type;
    Player* p = w.create<Player>(600, -4000);  // out of reach of the chase
    m->target = p->handle();  // armed, as the engagement does
    m->StateSet("armed");
    const Handle h = m->handle();
    RunFrames(1);  // a new object sits out its first frame
    int lightChanges = 0;
    bool light = m->showLight;
    // Runs exactly the fuse's length, 180 or 60 steps. The mine must still exist after the last
    // one, because reaching 0 only starts the removal.
    for (int f = 1; f <= c.fuse; f++) {
      RunFrames(1);
      ASSERT_TRUE(w.exists(h)) << "step " << f;
      lightChanges += m->showLight != light;
      light = m->showLight;
    }
    EXPECT_FALSE(m->active);
    // The countdown is set to 5 and the same step already takes one off. Three more frames bring
    // it to 1, and the fourth removes the mine.
    EXPECT_EQ(m->destroyIn, 5 - 1);
    // That gives 18 changes for the fuse of 180 and 6 for the one of 60, counted by comparing the
    // light with the previous step.
    EXPECT_EQ(lightChanges, c.fuse / 10) << "the light toggles every 10 fuse steps";
    RunFrames(3);
    EXPECT_FALSE(m->active) << "not woken again while going off";
    // Copied now, because the next frame removes the mine and m may not be read after it. The
    // blast must appear at this very spot.
    const double x = m->x, y = m->y;
    EXPECT_TRUE(BlastsAfter(*m).empty());
    RunFrames(1);
    EXPECT_FALSE(w.exists(h));
    // The mine is gone, so the player marks the time instead. It was made after the mine and
    // before the blast, so only this case's explosion counts.
    const auto blasts = BlastsAfter(*p);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->x, x, 1e-9);
    EXPECT_NEAR(blasts[0]->y, y, 1e-9);
    w.destroy(p);
  }
}

TEST_F(HazardTest, EveryMineRemovalButDespawningExplodes) {
  struct Case {
    const char* name;
    bool despawning;
    size_t blasts;
  };
  for (const Case& c : {Case{"struck or shot", false, 1}, Case{"despawned far below", true, 0}}) {
    SCOPED_TRACE(c.name);
    Mine* m = PlaceMine(600, -1000, 0);
    m->despawning = c.despawning;
    // Made between the mine and its removal, so an explosion with a higher serial can only come
    // from the destroy below. No frame is run: the blast is made during the destroy itself.
    const Object& mark = *w.create<Object>(0, 0);
    w.destroy(m);
    EXPECT_EQ(BlastsAfter(mark).size(), c.blasts);
  }
}

// ---- Meteors -------------------------------------------------------------------------------------

struct LaunchCase {
  const char* name;
  int dir;
  double angle;
  bool mirror;
  bool fromRight;
  // In degrees, with 0 to the right and 90 up. So 220 points down and to the left, and its mirror
  // image is 320; the negated angle of -10 turns that into the 310 of the second row.
  double heading;
};

TEST_F(HazardTest, AMeteorLaunchesFromTheMarkersCornerAndCrossesThePlayfield) {
  const std::vector<LaunchCase> cases = {
      {"dir 1: the right corner", 1, 0, false, true, 220},
      {"mirrored set: dir and angle arrive negated, the left corner", 1, 10, true, false, 310},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double dodged = Stat("meteorsDodged");
    auto* marker = Place<MeteorSpawn>("MeteorSpawn", 600, -1000, -1, 1, c.angle, 7, c.dir, c.mirror);
    ASSERT_NE(marker, nullptr);
    Player* p = w.create<Player>(600, -500);  // within 1000 below: asks for the warning
    RunFrames(1);
    EXPECT_TRUE(marker->warned);
    EXPECT_TRUE(w.every<Meteor>().empty()) << "not before the player has passed it";
    // Higher than the marker's -1000, so the player has now passed it, and the marker has already
    // warned: both are needed for the launch.
    p->y = -1100;
    const double top = game().top, left = game().left, right = game().right;
    RunFrames(1);
    auto meteors = w.every<Meteor>();
    ASSERT_EQ(meteors.size(), 1u);
    Meteor* m = meteors[0];
    const double cornerX = c.fromRight ? right : left;
    // Going back along the heading puts the start outside the corner. For 220, the x part of 128
    // is about -98, so the meteor begins some 98 to the right of the right edge and 82 above the
    // top.
    EXPECT_NEAR(m->x, cornerX - lengthdir_x(128, c.heading), 1e-9) << "128 back along its heading";
    EXPECT_NEAR(m->y, top - lengthdir_y(128, c.heading), 1.01) << "give or take its bob";
    EXPECT_DOUBLE_EQ(m->baseDirection, c.heading);
    EXPECT_EQ(m->spd, 12);
    EXPECT_TRUE(m->State("enter"));
    EXPECT_EQ(w.count<MeteorSpawn>(), 0) << "one meteor per marker";
    p->y = 0;  // out of its path, below it: a touch on the head would end its flight

    // The flag starts true and one frame that disagrees turns it off, so it stands for the whole
    // flight.
    bool becameActive = false, centreFlagInTime = true;
    const Handle h = m->handle();
    // NAN means not seen yet: yEnter takes the first height inside the field and yExit the first
    // one outside after that. Each can be a frame late, about 8 or 9 units of height at speed 12,
    // which the allowance of 30 covers.
    double yEnter = NAN, yExit = NAN;
    for (int f = 0; f < 400 && w.exists(h); f++) {
      const double xBefore = m->x;  // where its end step finds it, before it moves on
      RunFrames(1);
      // The frame may have removed the meteor, so its pointer must not be read before this check.
      if (!w.exists(h)) break;
      const bool inside = m->x > 0 && m->x < game().width;
      if (inside && std::isnan(yEnter)) yEnter = m->y;
      if (!inside && !std::isnan(yEnter) && std::isnan(yExit)) yExit = m->y;
      if (inside) becameActive |= m->State("active");
      // Which side counts as past depends on the corner: left of the centre for a meteor from the
      // right, right of it for one from the left.
      const bool past = c.fromRight ? xBefore < game().center : xBefore > game().center;
      if (m->centerPassed != past) centreFlagInTime = false;
      EXPECT_DOUBLE_EQ(m->direction, c.heading) << "nothing bends its path";
    }
    EXPECT_FALSE(w.exists(h)) << "removed after leaving the playfield";
    EXPECT_TRUE(becameActive);
    EXPECT_TRUE(centreFlagInTime) << "centerPassed turns on at the centre line";
    // Across the 1200 of the playfield on its diagonal (1007 lower on the 220 heading).
    EXPECT_NEAR(yExit - yEnter, game().width * std::fabs(std::tan(c.heading * M_PI / 180)), 30);
    EXPECT_EQ(Stat("meteorsDodged"), dodged + 1);
    w.destroy(p);
    // One alert shows at a time, and a marker waits for its own, so an alert still up would hold
    // back the warning that the next row expects after one frame.
    RunFrames(200);  // the warning leaves
  }
}

TEST_F(HazardTest, AMarkerWaitsForItsOwnWarningBeforeLaunching) {
  Mine* other = PlaceMine(600, -600, 3, 1, 0, 8);  // another set's fall mine raises the first alert
  w.create<Player>(600, -1200);
  RunFrames(2);
  ASSERT_TRUE(other->warned);
  // The player is above it; the marker goes with its launch, so it is held by handle.
  const Handle marker = Place<MeteorSpawn>("MeteorSpawn", 600, -1000, -1, 1, 0, 7)->handle();
  ASSERT_EQ(w.count<WarningAlert>(), 1);
  const Handle first = w.first<WarningAlert>()->handle();
  int framesWaited = 0;
  // The limit of 400 ends the wait if the first alert never leaves; the checks after the loop then
  // fail instead of the test hanging.
  while (w.exists(first) && framesWaited < 400) {
    const MeteorSpawn* waiting = w.get<MeteorSpawn>(marker);
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->warned);
    EXPECT_TRUE(w.every<Meteor>().empty()) << "no launch before its warning";
    RunFrames(1);
    framesWaited++;
  }
  // An alert shows for 120 frames and then needs some more to leave, so the marker waits longer
  // than that.
  EXPECT_GT(framesWaited, 120);
  // The frame the other alert went, the marker raised its own and has not launched yet.
  const MeteorSpawn* warned = w.get<MeteorSpawn>(marker);
  ASSERT_NE(warned, nullptr);
  EXPECT_TRUE(warned->warned);
  EXPECT_EQ(w.count<WarningAlert>(), 1) << "its own alert";
  EXPECT_TRUE(w.every<Meteor>().empty());
  RunFrames(1);
  EXPECT_FALSE(w.exists(marker)) << "the marker goes with its launch";
  EXPECT_EQ(w.count<Meteor>(), 1) << "then the launch";
}

TEST_F(HazardTest, PastTheCentreAMeteorSmashesWhatCanBeDamaged) {
  struct Case {
    const char* name;
    const char* kind;
    bool centerPassed;
    // May be null, when the object is to be struck just as it spawned.
    std::function<void(Object&)> prepare;
    bool smashed;
  };
  const std::vector<Case> cases = {
      {"before the centre it passes through", "Rock", false, nullptr, false},
      {"a base rock", "Rock", true, nullptr, true},
      {"a damageable enemy", "Bot", true, nullptr, true},
      {"a fixed rock cannot be damaged", "RockStatic", true, nullptr, false},
      {"still invulnerable", "Bot", true, [](Object& o) { o.god = 3; }, false},
      {"a raised shield pops instead", "Bot", true, [](Object& o) { o.shieldTimer = 20; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* meteor = w.create<Meteor>(300, -1000);
    meteor->centerPassed = c.centerPassed;
    Object* obj = SpawnObject(320, -1000, c.kind);
    ASSERT_NE(obj, nullptr);
    // Clears any invulnerability left from spawning, so that only the row's own prepare can
    // protect the object.
    obj->god = 0;
    if (c.prepare) c.prepare(*obj);
    const double shield = obj->shieldTimer;
    // The return value and the meteor's own end depend on the centre alone: past it, a fixed rock
    // or a shielded enemy stops the meteor too, though neither is smashed.
    EXPECT_EQ(ObjectHitByMeteor(*meteor, *obj), c.centerPassed);
    EXPECT_EQ(meteor->destroyIn, c.centerPassed ? 5 : 0);
    // An object that is smashed gets 4 against the meteor's 5, so it goes one frame earlier, and
    // it leaves the contacts at once.
    EXPECT_EQ(obj->destroyIn, c.smashed ? 4 : 0);
    EXPECT_EQ(obj->active, !c.smashed);
    if (shield > 0) {
      EXPECT_EQ(obj->shieldTimer, -1);
    }
    obj->despawning = meteor->despawning = true;
    meteor->hitPlayer = true;
    w.destroy(obj);
    w.destroy(meteor);
  }
}

// ---- Warnings ------------------------------------------------------------------------------------

TEST_F(HazardTest, OneWarningServesAWholeSetAndOneShowsAtATime) {
  Mine* a = PlaceMine(400, -1000, 3, 1, 0, 7);
  Mine* b = PlaceMine(800, -1000, 3, 1, 0, 7);
  Mine* c = PlaceMine(600, -1200, 3, 1, 0, 8);
  // It lies 3000 above the player, beyond the 1000 at which a marker asks for a warning, so the
  // alert of its set is raised by the mines alone.
  auto* marker = Place<MeteorSpawn>("MeteorSpawn", 600, -5000, -1, 1, 0, 7);  // same set, other kind
  w.create<Player>(600, -2000);
  std::set<uint64_t> alerts;
  std::vector<uint64_t> order;
  for (int f = 0; f < 600; f++) {
    RunFrames(1);
    EXPECT_LE(w.count<WarningAlert>(), 1);
    // The insert succeeds only for a serial not seen before, so the body runs once per alert, in
    // the frame it first appears. The warned flags are therefore read before a later alert can
    // change them.
    if (WarningAlert* al = w.first<WarningAlert>(); al && alerts.insert(al->serial()).second) {
      order.push_back(al->serial());
      if (alerts.size() == 1) {
        EXPECT_TRUE(a->warned && b->warned) << "both mines of the set at once";
        EXPECT_FALSE(c->warned) << "another set waits while an alert shows";
        EXPECT_FALSE(marker->warned) << "only the asking kind is marked";
      }
    }
    // Keep the mines falling in reach without leaving the view.
    for (Mine* m : {a, b, c}) m->y = -1000;
  }
  EXPECT_EQ(alerts.size(), 2u) << "set 7 once, then set 8 once the first alert is gone";
  EXPECT_TRUE(c->warned);
}

TEST_F(HazardTest, TheAlertDropsInStaysAndLeavesWithTheView) {
  Camera& cam = the<Camera>();
  // Without the easing the view goes straight to ty, so its top climbs an even 2 a frame.
  cam.useLerp = false;
  SetSpd(0);  // frozen game: the alert counts real frames
  // A static mine serves as the source, and the warning is asked for directly.
  auto* inst = PlaceMine(600, -1000, 0);
  ShowWarning(*inst, "Mine");
  WarningAlert* al = w.first<WarningAlert>();
  ASSERT_NE(al, nullptr);
  EXPECT_EQ(al->x, CameraCenter());
  // Starts 512 above the top of the view, out of sight and at scale 0.
  EXPECT_EQ(al->y, w.view.y - 512);
  EXPECT_EQ(al->scale, 0);
  const Handle h = al->handle();
  int showing = 0, frames = 0;
  while (w.exists(h) && frames < 400) {
    cam.ty -= 2;  // the view climbs 2 a frame
    RunFrames(1);
    frames++;
    if (!w.exists(h)) break;
    // Counts the frames before the alert begins to hide: 120 in all, with fewer than 30 left for
    // it to leave.
    if (!al->hide) showing++;
    if (frames == 10) {
      EXPECT_DOUBLE_EQ(al->scale, 1) << "full size after 10 frames";
    }
    if (frames == 100) {
      EXPECT_EQ(al->x, CameraCenter());
      EXPECT_NEAR(al->y - w.view.y, 256, 25) << "rests 256 below the climbing top, lagging a little";
    }
  }
  EXPECT_EQ(showing, 120);
  EXPECT_FALSE(w.exists(h));
  EXPECT_LT(frames, 150) << "pulled up and gone soon after";
}

// ---- The worm ------------------------------------------------------------------------------------

TEST_F(HazardTest, TheWormWaitsThenRisesWithARoar) {
  // Puts the base line at 0, so the heights below can be written as plain world values.
  game().yOffset = 0;
  Worm* worm = WormStart();
  ASSERT_NE(worm, nullptr);
  GameUpdateDifficulty(1);
  EXPECT_EQ(worm->x, 600);
  EXPECT_EQ(worm->y, 1024) << "1024 below the base line";
  EXPECT_EQ(worm->spd, 1.75) << "difficulty modifier 2";
  EXPECT_EQ(worm->maxDist, 4600) << "difficulty modifier 1";
  // The worm waits through all 60 of these frames without moving or roaring; the next one begins
  // the rise.
  RunFrames(60);
  EXPECT_EQ(worm->y, 1024) << "still waiting";
  EXPECT_TRUE(worm->playSound);
  RunFrames(1);
  // It jumps to 512 below its goal of -200 - 256 = -456 plus 256, that is to 312, and covers a
  // tenth of the 768 left in the same step: 312 - 76.8 = 235.2.
  EXPECT_NEAR(worm->y, -200 + 512 + (-256 - 512) * 0.1, 1e-9);
  EXPECT_FALSE(worm->playSound);
  EXPECT_GT(worm->fangAngle, 10) << "jaws open";
  while (worm->State("enter") && worm->stateTime < 200) RunFrames(1);
  EXPECT_TRUE(worm->State("idle"));
  EXPECT_NEAR(worm->y, -456, 3);
  EXPECT_EQ(worm->spdMod, 0.5) << "held at half pace after the entry";
  RunFrames(20);
  // Counted over the whole entry and 20 frames more, so a roar repeated in a later step would show
  // up.
  EXPECT_EQ(audio.Starts(sound_worm_roar).size(), 1u);
}

struct PaceCase {
  const char* name;
  double spd;
  double playerAbove;  // how far above the worm's line the player is
  std::function<void(double before, double after, const Worm& worm)> check;
};

TEST_F(HazardTest, TheWormClimbsAtItsPaceAndNeverLagsMoreThanMaxDist) {
  const std::vector<PaceCase> cases = {
      {"within maxDist: 1.75 a step", 1, 2000,
       [](double before, double after, const Worm&) { EXPECT_NEAR(before - after, 1.75, 1e-9); }},
      {"at time scale 0.5", 0.5, 2000,
       [](double before, double after, const Worm&) { EXPECT_NEAR(before - after, 0.875, 1e-9); }},
      {"beyond maxDist: 5% of the excess each step", 1, 6000,
       [](double before, double after, const Worm& worm) {
         // With the player 6000 above, the line is about 1400 past the limit of 4600. A step takes
         // off 5%, or 70, and leaves 1330. The result is exactly 0.95 of the excess, so the usual
         // 1.75 is not added to it.
         const double target = worm.yPlayer + worm.maxDist;
         EXPECT_NEAR(after - target, 0.95 * (before - target), 1e-9);
         EXPECT_LT(after, before);
       }},
  };
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetSpd(c.spd);
    Worm* worm = ClimbingWorm();
    worm->y = -1000;
    Player* p = w.create<Player>(600, -1000 - c.playerAbove);
    p->bodyWiggle = 0;  // the player holds still
    RunFrames(2);  // it has measured the player
    // Three steps in a row, each measured from the last, show that the rule holds from step to
    // step.
    for (int f = 0; f < 3; f++) {
      const double before = worm->y;
      RunFrames(1);
      c.check(before, worm->y, *worm);
    }
    w.destroy(worm);
    w.destroy(p);
  }
}

TEST_F(HazardTest, AShopStopsTheWormAndAButtonHoldsItStill) {
  Worm* worm = ClimbingWorm();
  Player* p = w.create<Player>(600, -3000);
  worm->y = -1000;
  // The player enters a shop's zone.
  worm->delay = 30;
  // A pace factor of 0 for 300 steps. That clock does not run while the delay of 30 lasts, so the
  // full stop takes 330 frames.
  DangerSpdMod(0, 300);
  const double y0 = worm->y;
  RunFrames(30);
  EXPECT_EQ(worm->y, y0) << "frozen";
  EXPECT_EQ(worm->spdModEnd, 300) << "even its pace clock";
  RunFrames(300);
  EXPECT_EQ(worm->y, y0) << "standing";
  EXPECT_EQ(worm->spdMod, 0);
  // After the stop the factor comes back by 0.01 a frame: about 0.5 after these 50 frames, and 1
  // after 50 more.
  RunFrames(50);
  EXPECT_NEAR(worm->spdMod, 0.5, 0.011);
  EXPECT_LT(worm->y, y0);
  RunFrames(50);
  EXPECT_EQ(worm->spdMod, 1);

  // An in-world button holds the pace down for as long as it exists.
  auto* button = SpawnObject<GameButton>(600, -2000);
  RunFrames(1);  // the step's climb comes before the hold
  const double y1 = worm->y;
  RunFrames(20);
  EXPECT_LE(worm->spdMod, 0.01);
  // With the factor held at 0.01 or less, 20 steps of 1.75 add up to at most 0.35.
  EXPECT_NEAR(worm->y, y1, 20 * 1.75 * 0.01);
  w.destroy(button);
  RunFrames(20);
  // Released at about 0.01, it gains 0.01 a frame again: 20 frames bring it to 0.21.
  EXPECT_NEAR(worm->spdMod, 0.21, 0.011);
  (void)p;
}

TEST_F(HazardTest, TheWormThumpsTowardThePlayersSideButNotUnderThePlayer) {
  struct Case {
    const char* name;
    double dx;
    int minThumps, maxThumps;
  };
  for (const Case& c : {Case{"player to the right", 300, 4, 6}, Case{"player straight above", 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    Worm* worm = ClimbingWorm();
    // Set after ClimbingWorm, because the difficulty update in there sets the speed. At 0 the worm
    // keeps its height and only the sideways movement is left.
    worm->spd = 0;
    worm->y = -1000;
    Player* p = w.create<Player>(600 + c.dx, -2000);
    int thumps = 0;
    for (int f = 0; f < 400; f++) {
      RunFrames(1);
      // A thump sets the delay to 60 and it counts down from there, so a frame that reads 60 is
      // one thump.
      thumps += worm->sideSwingDelay == 60;
      if (c.dx == 0) {
        EXPECT_EQ(worm->xOff, 0);
      }
    }
    EXPECT_GE(thumps, c.minThumps);
    EXPECT_LE(thumps, c.maxThumps);
    if (c.dx > 0) {
      EXPECT_NEAR(worm->xOff, 31, 1.01) << "lurches to the player's side";
    }
    w.destroy(worm);
    w.destroy(p);
  }
}

TEST_F(HazardTest, TheGrindFollowsTheWormInAndOutOfView) {
  Worm* worm = ClimbingWorm();
  worm->spd = 0;  // it stays where it is put
  auto grinding = [&] { return audio.IsPlaying(sound_rock_grind); };
  worm->y = ViewBottom() + 300;
  RunFrames(5);
  EXPECT_FALSE(grinding()) << "out of view";
  worm->y = ViewBottom() - 300;
  RunFrames(2);
  EXPECT_TRUE(grinding()) << "its line came into view";
  worm->y = ViewBottom() + 300;
  // Five frames short of the 60 after which the fade starts, so the loop has to be playing still.
  RunFrames(55);
  EXPECT_TRUE(grinding()) << "heard for a while after it drops out of view";
  worm->y = ViewBottom() - 300;  // back before the fade: the fade is called off
  // Long enough for the wait of 60 and the fade to have run out, had the return not called them
  // off.
  RunFrames(200);
  EXPECT_TRUE(grinding());
  // A single start shows that the loop went on through the short absence instead of being stopped
  // and begun again.
  EXPECT_EQ(audio.Starts(sound_rock_grind).size(), 1u);
  worm->y = ViewBottom() + 300;
  // The wait of 60 before the fade, then 70 for the fade to finish.
  RunFrames(60 + 70);
  EXPECT_FALSE(grinding()) << "faded out 60 frames after leaving";
  worm->y = ViewBottom() - 300;
  RunFrames(2);
  EXPECT_TRUE(grinding()) << "and starts again on its return";
  EXPECT_EQ(audio.Starts(sound_rock_grind).size(), 2u);
}

struct EatCase {
  const char* name;
  std::function<Object*(HazardTest&, Player&)> make;
  // Negative values lie above the line. The rows at -60 and -100 bracket how far up the worm
  // reaches: the first is eaten, the second is not.
  double below;  // how far below the worm's line it lies
  bool eaten;
  double destroyIn;  // when eaten; 0: 5 or 10
};

TEST_F(HazardTest, TheWormEatsWhatFallsBehindItsLine) {
  const std::vector<EatCase> cases = {
      {"a rock", [](HazardTest&, Player&) { return world().create<Object>(600, 0); }, -60, true, 5},
      {"a meteor, which also slows it", [](HazardTest&, Player&) { return world().create<Meteor>(600, 0); }, 0, true, 5},
      {"a shot", [](HazardTest&, Player&) {
         Object* o = world().create<Object>(600, 0);
         o->isProjectile = true;
         return o;
       }, 0, true, 0},
      {"the item in the player's hands", [](HazardTest&, Player& p) {
         Object* o = world().create<Weapon>(600, 0);
         o->owner = p.handle();
         p.weapon = o->handle();
         return o;
       }, 100, false, 0},
      {"still above the line", [](HazardTest&, Player&) { return world().create<Object>(600, 0); }, -100, false, 0},
      {"new and not yet collidable", [](HazardTest&, Player&) {
         Object* o = world().create<Object>(600, 0);
         o->ignoreFor = 3;
         return o;
       }, 100, false, 0},
  };
  Worm* worm = ClimbingWorm();
  worm->y = ViewBottom() - 400;
  Player* p = w.create<Player>(600, worm->y + 200);
  for (const EatCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The worm is shared by all rows, and the meteor row leaves it slowed to 0.2 for 120 steps.
    worm->spdMod = 1;
    worm->spdModEnd = 0;
    Object* o = c.make(*this, *p);
    // The height given when the object was made is replaced here, so that each row is measured
    // from the worm's line.
    o->y = worm->y + c.below;
    // Called directly with no frame run, so destroyIn still holds the value just set, before any
    // countdown.
    WormEat(*worm);
    EXPECT_EQ(o->hitByWorm, c.eaten);
    if (!c.eaten) {
      EXPECT_EQ(o->destroyIn, 0);
    } else if (c.destroyIn > 0) {
      EXPECT_EQ(o->destroyIn, c.destroyIn);
    } else {
      EXPECT_TRUE(o->destroyIn == 5 || o->destroyIn == 10);
      EXPECT_EQ(o->depth, worm->depth - 5) << "drawn in front of the worm";
    }
    if (dynamic_cast<Meteor*>(o)) {
      EXPECT_EQ(worm->spdMod, 0.2);
      EXPECT_EQ(worm->spdModEnd, 120);
      o->despawning = true;
      static_cast<Meteor*>(o)->hitPlayer = true;
    }
    w.destroy(o);
  }
  // The player stood 200 below the line through every row, deeper than anything that was eaten.
  EXPECT_FALSE(p->hitByWorm) << "never the player";
  // With its line below the view nothing is eaten.
  worm->y = ViewBottom() + 10;
  // Lies below the line as food would, but the line itself is 10 under the bottom of the view.
  Object* o = w.create<Object>(600, worm->y + 200);
  WormEat(*worm);
  EXPECT_EQ(o->destroyIn, 0);
}

TEST_F(HazardTest, TheWormBitesAPlayerBelowItsLineAtMostEveryTenFrames) {
  Worm* worm = ClimbingWorm();
  // The delay stops the climb, so the line stays put while the frames below run; the pause between
  // bites counts down all the same.
  worm->delay = 100000;  // hold it still
  worm->y = ViewBottom() - 400;
  Player* p = w.create<Player>(600, worm->y - 50);
  auto bitten = [&](double below) {
    p->y = worm->y + below;
    // Cleared before each try, so a speed above 0 can only come from this bite.
    p->kbSpd = 0;
    WormBite(*worm, *p);
    return p->kbSpd > 0;
  };
  EXPECT_FALSE(bitten(-50)) << "above its line";
  EXPECT_TRUE(bitten(20));
  EXPECT_EQ(p->kbSpd, 20);
  EXPECT_NEAR(p->kbDir, 90, 10) << "knocked upward";
  EXPECT_EQ(p->noControlFor, 10);
  EXPECT_EQ(p->rollDist, 360);
  EXPECT_EQ(worm->ignoreFor, 10);
  EXPECT_EQ(worm->spdMod, 0.5);
  EXPECT_EQ(worm->spdModEnd, 120);
  EXPECT_FALSE(bitten(20)) << "no second bite while it counts down";
  // Nine frames leave 1 of the 10, still enough to block a bite; the tenth brings it to 0.
  RunFrames(9);
  EXPECT_FALSE(bitten(20));
  RunFrames(1);
  EXPECT_TRUE(bitten(20)) << "after 10 frames it bites again";
}

}  // namespace
