// The mask test: many transformed shapes against one, as the collision pass asks it every frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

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
    w.kinds.add<Thing>("Thing");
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

// The probe against every shape; `near` of every eight shapes lie within its reach.
template <class Test>
void Run(benchmark::State& state, const char* probe, double xs, double ys, int near, Test test) {
  Scene s(probe, xs, ys, 1000, near);
  for (auto _ : state) {
    int hits = 0;
    for (Thing* t : s.things) hits += test(*s.probe, *t);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(s.things.size()));
}

void BM_Touches(benchmark::State& state, const char* probe, double xs, double ys, int near) {
  Run(state, probe, xs, ys, near, [](const Thing& a, const Thing& b) { return Touches(a, b); });
}
// A rock against rocks, balls and walls, all near: every pair reaches the exact test.
BENCHMARK_CAPTURE(BM_Touches, polygon_near, "rock", 1.2, 1.2, 8);
// A squashed ball (an ellipse) against the same shapes.
BENCHMARK_CAPTURE(BM_Touches, ellipse_near, "ball", 1.5, 0.8, 8);
// The usual case: most shapes are far away and leave before any shape is placed.
BENCHMARK_CAPTURE(BM_Touches, mostly_far, "rock", 1.0, 1.0, 1);

void BM_PointIn(benchmark::State& state) {
  Run(state, "rock", 1, 1, 8, [](const Thing&, const Thing& b) { return PointIn(10, 5, b); });
}
BENCHMARK(BM_PointIn);

}  // namespace

BENCHMARK_MAIN();
