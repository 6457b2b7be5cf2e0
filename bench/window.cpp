// The windowed game on SDL's offscreen video driver: the autopilot plays a few thousand frames through the
// real presenter, unpaced, and the game's frame and the presenter's are timed apart. Its time is their CPU
// time a frame; the counters are per frame too, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/crash_report.h"
#include "foundation/platform.h"
#include "kind_table.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sim/autopilot.h"
#include "platform/sim/headless.h"
#include "platform/sim/sim_platform.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // unless another is asked for
  InstallSignalHandlers();  // on this thread, as the window program does
  WindowCosts costs;
  for (auto _ : state) {
    SimPlatform services;
    World w;
    SetCurrentWorld(&w);
    InstallGame(w);
    w.displayDpi = DisplayDpiSetting();
    w.fixedSeed = 7;
    w.dataDir = MakeTempDataDir();
    w.logSink = [](const std::string&) {};
    services.SetProfile(OsTypeName(os_type()));
    w.platform = &services;
    Autopilot pilot;
    WindowOptions opt;
    opt.frames = uint64_t(state.range(0));
    opt.unpaced = true;
    opt.beforeFrame = [&pilot](World& wd) { pilot.Apply(wd); };
    WindowCosts run;
    opt.costs = &run;
    if (RunWindow(w, opt) != 0 || run.frames == 0) {
      state.SkipWithError("the window did not run");
      break;
    }
    state.SetIterationTime(run.gameCpu / double(run.frames) + run.presentCpu / double(std::max<uint64_t>(run.presents, 1)));
    costs.frames += run.frames, costs.presents += run.presents;
    costs.gameCpu += run.gameCpu, costs.presentCpu += run.presentCpu, costs.presentWall += run.presentWall;
    std::error_code ec;
    std::filesystem::remove_all(w.dataDir, ec);
  }
  if (costs.frames == 0 || costs.presents == 0) return;
  state.counters["game_cpu_ms"] = costs.gameCpu * 1e3 / double(costs.frames);
  state.counters["present_cpu_ms"] = costs.presentCpu * 1e3 / double(costs.presents);
  state.counters["present_wall_ms"] = costs.presentWall * 1e3 / double(costs.presents);
}
BENCHMARK(BM_WindowFrame)->Arg(3000)->Iterations(1)->Repetitions(3)->DisplayAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
