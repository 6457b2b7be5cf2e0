// The mask test: many transformed shapes against one, as the collision pass asks it every frame.
#include <benchmark/benchmark.h>

#include "engine/collision.h"
#include "engine/world.h"

namespace {

class Thing : public Instance {};

const char* kShapes = R"({
  "rock":  {"size": [128, 128], "origin": [64, 64],
            "collision": {"polygon": [[-60, -20], [-30, -58], [25, -60], [60, -15], [50, 40], [0, 62], [-50, 40]]}},
  "ball":  {"size": [64, 64], "origin": [32, 32], "collision": {"circle": 30}},
  "wall":  {"size": [64, 32], "origin": [0, 16], "collision": {"polygon": [[0, -16], [64, -16], [64, 16], [0, 16]]}}
})";

struct Scene {
  World w;
  std::vector<Thing*> things;
  Thing* probe = nullptr;

  // `near` of every eight shapes lie within reach of the probe, the rest far off (the box early-out).
  Scene(const char* probeSprite, double probeXs, double probeYs, int count, int nearOfEight) {
    SetCurrentWorld(&w);
    w.kinds.add<Thing>("Thing", "");
    w.sprites.LoadJson(nlohmann::json::parse(kShapes), "bench");
    const char* kinds[] = {"rock", "ball", "wall"};
    for (int i = 0; i < count; i++) {
      const bool nearby = i % 8 < nearOfEight;
      Thing* t = w.create<Thing>(nearby ? 40.0 * (i % 5) - 80 : 3000.0 + 10 * i, nearby ? 30.0 * (i % 7) - 90 : 0);
      t->sprite_index = w.sprites.Find(kinds[i % 3]);
      t->image_angle = 17.0 * i;
      t->image_xscale = (i % 4 == 0 ? -1 : 1) * (0.8 + 0.1 * (i % 5));
      t->image_yscale = 0.9 + 0.05 * (i % 3);
      things.push_back(t);
    }
    probe = w.create<Thing>(0, 0);
    probe->sprite_index = w.sprites.Find(probeSprite);
    probe->image_xscale = probeXs, probe->image_yscale = probeYs, probe->image_angle = 30;
  }
  ~Scene() { SetCurrentWorld(nullptr); }
};

void RunTouches(benchmark::State& state, Scene& s) {
  for (auto _ : state) {
    int hits = 0;
    for (Thing* t : s.things) hits += Touches(*s.probe, *t);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(s.things.size()));
}

// A rock against rocks, balls and walls, all near: every pair reaches the exact test.
void BM_TouchesPolygonNear(benchmark::State& state) {
  Scene s("rock", 1.2, 1.2, 1000, 8);
  RunTouches(state, s);
}
BENCHMARK(BM_TouchesPolygonNear);

// A squashed ball (an ellipse) against the same shapes.
void BM_TouchesEllipseNear(benchmark::State& state) {
  Scene s("ball", 1.5, 0.8, 1000, 8);
  RunTouches(state, s);
}
BENCHMARK(BM_TouchesEllipseNear);

// The usual case: most shapes are far away and leave at the bounding box.
void BM_TouchesMostlyFar(benchmark::State& state) {
  Scene s("rock", 1, 1, 1000, 1);
  RunTouches(state, s);
}
BENCHMARK(BM_TouchesMostlyFar);

void BM_PointIn(benchmark::State& state) {
  Scene s("rock", 1, 1, 1000, 8);
  for (auto _ : state) {
    int hits = 0;
    for (Thing* t : s.things) hits += PointIn(10, 5, *t);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(s.things.size()));
}
BENCHMARK(BM_PointIn);

}  // namespace

BENCHMARK_MAIN();
