// The particle layers with 5,000 live particles of every type: one frame's update and drawing into
// the recording renderer, with the emission that keeps the count up.
#include "gameplay/effects/particles.h"

#include <benchmark/benchmark.h>

#include <iterator>

#include "engine/world.h"

namespace {

// Times a frame of particle work at a steady load: update, refill, then draw the three layers into
// a cleared draw list. PartCircle is passed neither world nor Particles, so the world is made
// current and the instance created before the first TopUp.
constexpr int kSlots[] = {PART_SPARK,    PART_SPARK_SMALL, PART_THRUSTER,    PART_JET_SMOKE, PART_JET_FLAME,
                          PART_JET_CORE, PART_SMOKE,       PART_GEM,         PART_DEBRIS,    PART_BEE_BITS,
                          PART_DUST,     PART_STREAK,      PART_METEOR_SMOKE};

// The caller keeps `next`, so the cycle carries on between calls. With 13 slots and 3 layers, 39
// steps pair every slot with every layer: step 13 is slot 0 again, now in layer 1.
void TopUp(Particles& p, size_t target, int& next) {
  while (p.front.size() + p.back.size() + p.backTop.size() < target) {
    const int slot = kSlots[size_t(next) % std::size(kSlots)];
    PartCircle(PartLayer(next % 3), 600 + next % 300, 900 + next % 500, slot, 8, 10);
    next++;
  }
}

void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
  World w;
  SetCurrentWorld(&w);
  w.kinds.add<Particles>("Particles");
  w.kinds.add<ParticleLayer>("ParticleLayer");
  Particles& p = *w.create<Particles>(0, 0);
  const size_t target = size_t(state.range(0));
  int next = 0;
  TopUp(p, target, next);
  for (auto _ : state) {
    p.EndStep();
    // Refilled after the update, so each drawing has at least `target` particles.
    TopUp(p, target, next);
    w.draw.Reset();
    p.front.Draw(w.draw, w.sprites);
    p.back.Draw(w.draw, w.sprites);
    p.backTop.Draw(w.draw, w.sprites);
    benchmark::DoNotOptimize(w.draw.commands().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
