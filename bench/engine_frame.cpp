// One engine frame with many plain instances: dispatch, sorting for draw, and the draw list.
#include <benchmark/benchmark.h>

#include "engine/world.h"

namespace {

class Plain : public Instance {
 public:
  void Step() override { x += 1; }
  void EndStep() override { y += speed; }
  void Draw() override { world().draw.Rect(x, y, x + 4, y + 4, c_white, 1, false); }
};

void BM_EngineFrame(benchmark::State& state) {
  World w;
  SetCurrentWorld(&w);
  w.kinds.add<Plain>("Plain");
  for (int i = 0; i < state.range(0); i++) w.create<Plain>(i, i)->depth = i % 7;
  for (auto _ : state) {
    w.Frame();
    benchmark::DoNotOptimize(w.draw.commands().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
