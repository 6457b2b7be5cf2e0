// World objects in a running game: a frame of end steps (hooks, motion, timers, bounds) over a shaft
// full of rocks, and the placing of one built-in set with its set-up and re-hooking.
#include <benchmark/benchmark.h>

#include "catalogue/set_records.h"
#include "engine/world.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/rocks.h"
#include "kind_table.h"

namespace {

void StartGame(World& w) {
  SetCurrentWorld(&w);
  w.fixedSeed = 1;
  w.logSink = [](const std::string&) {};
  InstallGame(w);
  w.StartRoom();
}

void BM_WorldObjectFrame(benchmark::State& state) {
  World w;
  StartGame(w);
  for (int i = 0; i < state.range(0); i++) {
    Object* o = SpawnObject(100 + (i * 37) % 1000, -(i * 13 % 3000), i % 3 ? "nRock" : "RockStatic");
    o->spd = (i % 5) * 0.5;
    o->direction = (i * 29) % 360;
  }
  for (auto _ : state) {
    w.Frame();
    benchmark::DoNotOptimize(w.draw.commands().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldObjectFrame)->Arg(400);

// The largest built-in ordinary set, placed over and over on a shaft that already holds many objects.
void BM_SpawnSet(benchmark::State& state) {
  World w;
  StartGame(w);
  Game& g = the<Game>();
  SetData* biggest = nullptr;
  for (const auto& s : g.setData)
    if (s->difficulty == 1 && (!biggest || s->objects.size() > biggest->objects.size())) biggest = s.get();
  for (int i = 0; i < 300; i++) SpawnObject(600, -i * 10.0, "nRock");
  for (auto _ : state) {
    SpawnObjectsFromData(biggest);
    state.PauseTiming();
    w.with<Object>([&](Object& o) {
      if (o.setIndex == g.setIndex) w.destroy(&o);
    });
    w.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnSet);

}  // namespace

BENCHMARK_MAIN();
