// One collision pass of a running game: the world objects, shots and the player's head against each other.
// Each iteration restores the scene first (outside the timing), so every pass meets the same contacts.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/world.h"
#include "gameplay/collision/collisions.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"
#include "engine/collision.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "gameplay/world/projectile.h"
#include "kind_table.h"

namespace {

// What a pass changes on an object, to be put back before the next one.
struct Saved {
  Object* o;
  double x, y, spd, direction, angleSpd, kbSpd, kbSpdHold, kbDir, depth, scaleBump;
  double ignoreCol, ignoreFor, freezeFor, bounceDelay, turnDelay, destroyIn, noControlFor;
  bool active;
  size_t ignores;
};

Saved Save(Object& o) {
  return {&o,           o.x,         o.y,         o.spd,       o.direction,  o.angleSpd,   o.kbSpd,
          o.kbSpdHold,  o.kbDir,     o.depth,     o.scaleBump, o.ignoreCol,  o.ignoreFor,  o.freezeFor,
          o.bounceDelay, o.turnDelay, o.destroyIn, o.noControlFor, o.active, o.ignores.size()};
}

void Restore(const Saved& s) {
  Object& o = *s.o;
  o.x = s.x, o.y = s.y, o.spd = s.spd, o.direction = s.direction, o.angleSpd = s.angleSpd;
  o.kbSpd = s.kbSpd, o.kbSpdHold = s.kbSpdHold, o.kbDir = s.kbDir, o.depth = s.depth, o.scaleBump = s.scaleBump;
  o.ignoreCol = s.ignoreCol, o.ignoreFor = s.ignoreFor, o.freezeFor = s.freezeFor, o.bounceDelay = s.bounceDelay;
  o.turnDelay = s.turnDelay, o.destroyIn = s.destroyIn, o.noControlFor = s.noControlFor, o.active = s.active;
  o.ignores.resize(s.ignores);
}

struct Scene {
  World w;
  std::vector<Saved> saved;
  int nearCount = 0;  // world objects in the game box

  // `objects` world objects, `nearView` of them in the stretch of the shaft that is alive around the view
  // (from 2,880 above it, where sets are placed, to 3,072 below, where objects despawn; the rest spread
  // 25,000 up and down the shaft), `shots` shots
  // in view, and the player in the middle. Objects are placed apart, as the sets place them, except one
  // in forty, which is put just into the one placed before it, and those that find no free place: those
  // are the contacts of the frame.
  Scene(int objects, int nearView, int shots, bool crowded = false) {
    SetCurrentWorld(&w);
    w.fixedSeed = 1;
    w.logSink = [](const std::string&) {};
    InstallGame(w);
    w.StartRoom();
    w.Frame();
    GameStateSet("test");
    const ViewRect v = w.view;
    Random& rnd = w.random;
    // About the catalogue's own mix: fixed and floating rocks, then mines, gems, spikes, bots and walls.
    const char* kinds[] = {"RockStatic", "nRock", "RockStatic", "nRock", "RockStatic", "nRock", "Mine",
                           "RockStatic", "nRock", "Gem",        "nRock", "RockStatic", "nRock", "Spikes",
                           "RockStatic", "nRock", "Bot",        "nRock", "RockStatic", "WallStatic"};
    std::vector<Object*> placed;
    auto clear = [&](const Object& o) {
      for (const Object* p : placed)
        if (Touches(o, *p)) return false;
      return true;
    };
    for (int i = 0; i < objects; i++) {
      const bool near = i < nearView;
      Object* o = SpawnObject(0, 0, kinds[i % 20]);
      if (!o) continue;
      if (o->object_name() == "nRock") {
        o->param1 = rnd.irandom(4);
        if (i % 2 == 0) {  // half the floating rocks drift
          o->spd = rnd.random_range(0.5, 3);
          o->direction = rnd.random(360);
        }
      } else if (o->object_name() == "RockStatic") {
        o->param1 = rnd.irandom(6);
      } else if (o->object_name() == "Mine" && i % 120 == 6) {
        o->subType = 1;  // a patrol on rails: priority 100, moving, meets things even far from the view
      } else if (o->object_name() == "WallStatic") {
        o->param1 = 2;
      }
      ObjectSetup(*o);
      o->EndStep();  // its drawn shape (a wall's length), before anything moves
      if (i % 40 == 39 && !placed.empty()) {
        const Object& last = *placed.back();
        const double a = rnd.random(360), d = 0.9 * (MaskReach(*o) + MaskReach(last));
        o->x = last.x + lengthdir_x(d, a), o->y = last.y + lengthdir_y(d, a);
      } else {
        // One that finds no free place (the stretch holds about 360 apart) stays where it was tried last.
        bool found = false;
        for (int tries = 0; tries < 300 && !found; tries++) {
          o->x = rnd.random_range(60, 1140);
          o->y = !near     ? rnd.random_range(v.y - 25000, v.y + 25000)
                 : crowded ? rnd.random_range(v.y - 300, v.y + v.h + 300)
                           : rnd.random_range(v.y - 2880, v.y + v.h + 3072);
          found = clear(*o);
        }
      }
      o->xprevious = o->x, o->yprevious = o->y;
      placed.push_back(o);
    }
    for (int i = 0; i < shots; i++) {
      Projectile* p = SpawnObject<Projectile>(rnd.random_range(60, 1140), rnd.random_range(v.y, v.y + v.h));
      p->sprite_index = sprite_find("sprite_bean");
      p->spd = 20;
      p->direction = rnd.random(360);
      p->ignores.push_back(std::string("Projectile"));
    }
    Player* player = w.create<Player>(600, v.y + v.h * 0.5);
    (void)player;
    // Two frames settle the new objects (their view flags, drawn shapes and first-frame timers).
    w.Frame();
    w.Frame();
    w.with<Object>([&](Object& o) {
      o.freezeFor = o.ignoreFor = o.ignoreCol = 0;
      saved.push_back(Save(o));
    });
    nearCount = 0;
    w.with<Object>([&](Object& o) { nearCount += o.inGameBox; });
  }
  ~Scene() { SetCurrentWorld(nullptr); }
};

void Pass(benchmark::State& state, int objects, int nearView, int shots, bool crowded = false) {
  Scene s(objects, nearView, shots, crowded);
  for (auto _ : state) {
    state.PauseTiming();
    for (const Saved& o : s.saved) Restore(o);
    state.ResumeTiming();
    GameCollisions();
  }
  state.counters["objects"] = double(s.w.count<Object>() - s.w.count<Projectile>());
  state.counters["shots"] = double(s.w.count<Projectile>());
  state.counters["inGameBox"] = s.nearCount;
  int rails = 0;  // patrols on rails: priority-100 movers, which meet solids outside the game box too
  s.w.with<Object>([&](Object& o) { rails += o.colPriority == 100; });
  state.counters["railMovers"] = rails;
}

// 400 world objects in the stretch alive around the view, 60 shots in view, one player.
void BM_CollisionPass(benchmark::State& state) { Pass(state, 400, 400, 60); }
BENCHMARK(BM_CollisionPass)->Unit(benchmark::kMicrosecond);

// 400 world objects crowded into the view and 300 above and below it, where they cannot all keep apart:
// every one that finds no free place overlaps what it lands on.
void BM_CollisionPassCrowded(benchmark::State& state) { Pass(state, 400, 400, 60, true); }
BENCHMARK(BM_CollisionPassCrowded)->Unit(benchmark::kMicrosecond);

// The same around the view, with 1,600 more spread far up and down the shaft.
void BM_CollisionPassLongShaft(benchmark::State& state) { Pass(state, 2000, 400, 60); }
BENCHMARK(BM_CollisionPassLongShaft)->Unit(benchmark::kMicrosecond);

// 2,000 objects spread evenly over the shaft: only about a tenth of them near the view.
void BM_CollisionPassSpread(benchmark::State& state) { Pass(state, 2000, 0, 60); }
BENCHMARK(BM_CollisionPassSpread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
