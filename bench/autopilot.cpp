// The headless autopilot: planning its way up through a shaft full of sets, and a whole frame of a run it flies.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/world.h"
#include "gameplay/player/player.h"
#include "kind_table.h"
#include "platform/sim/autopilot.h"
#include "platform/sim/headless.h"

namespace {

// A run some way up the shaft, with sets above and below the player.
struct FlyingRun {
  FlyingRun() {
    SetCurrentWorld(&w);
    w.dataDir = MakeTempDataDir();
    w.fixedSeed = 7;
    w.logSink = [](const std::string&) {};
    InstallGame(w);
    w.StartRoom();
    for (int i = 0; i < 1500; i++) Frame();
  }
  ~FlyingRun() {
    std::error_code ec;
    std::filesystem::remove_all(w.dataDir, ec);
  }
  void Frame() {
    pilot.Apply(w);
    w.Frame();
  }
  World w;
  Autopilot pilot;
};

void BM_AutopilotChooseHeading(benchmark::State& state) {
  FlyingRun run;
  const Player* p = run.w.first<Player>();
  if (!p) {
    state.SkipWithError("no run");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(Autopilot::ChooseHeading(run.w, *p));
}
BENCHMARK(BM_AutopilotChooseHeading);

void BM_AutopilotFrame(benchmark::State& state) {
  FlyingRun run;
  for (auto _ : state) run.Frame();
}
BENCHMARK(BM_AutopilotFrame);

}  // namespace

BENCHMARK_MAIN();
