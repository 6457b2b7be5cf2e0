// Shows a large rock shot apart in a real run: the autopilot starts a run, then a large floating rock is
// put above the character with a turret bot beyond it, the character is held where it hovers, and its gun,
// firing at the bot, breaks the rock. Every 4th frame from then on is written as a PNG until 60 frames
// after the rock is gone.
//   rock_breakup OUT_DIR [SEED]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/world.h"
#include "foundation/platform.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/object_setup.h"
#include "gameplay/world/rocks.h"
#include "kind_table.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sim/autopilot.h"
#include "platform/sim/headless.h"
#include "platform/sim/sim_platform.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: rock_breakup OUT_DIR [SEED]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);

  SimOptions opt;
  opt.frames = 6000;
  opt.seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  SimPlatform services(opt.profile);
  World w;
  SetCurrentWorld(&w);
  InstallGame(w);
  InstallTextMetrics(w);
  w.platform = &services;
  w.fixedSeed = *opt.seed;
  w.dataDir = MakeTempDataDir();

  Autopilot autopilot;
  uint64_t runningSince = 0, staged = 0, gone = 0;
  Handle rock = noone;
  double x0 = 0, y0 = 0;
  SimHooks hooks;
  hooks.beforeFrame = [&](World& wd, uint64_t f) {
    if (!staged) autopilot.Apply(wd);
    Player* p = wd.first<Player>();
    if (!p || !wd.single<Game>() || !GameState("running")) return;
    if (!runningSince) runningSince = f;
    // Two seconds into the run: the rock 550 above the character (beyond where it looks for cover), the bot 1000 above.
    if (!staged && f > runningSince + 120) {
      staged = f;
      x0 = p->x, y0 = p->y;
      p->wpnItem = "wpnRifle";  // a gun that gets through a large rock's 50 before the worm comes
      auto* r = SpawnObject<nRock>(p->x, p->y - 550);
      r->param1 = 5;  // "l2"
      ObjectSetup(*r);
      rock = r->handle();
      SpawnObject<Bot>(p->x, p->y - 1000);
    }
    if (staged) {
      // It hovers where it is and holds out long enough to finish the rock.
      p->x = x0, p->y = y0;
      StopObject(*p);
      p->props[PROP_HP] = Prop(p, PROP_MAX_HP);
    }
  };
  hooks.afterFrame = [&](World& wd, uint64_t f) {
    if (!staged) return;
    if (!gone && !wd.exists(rock)) gone = f;
    if ((f - staged) % 4 == 0 || f == gone) {
      const std::string file = (out / ("frame_" + std::to_string(f - staged) + ".png")).string();
      SaveDrawListPng(wd.draw, wd.sprites, wd.windowWidth, wd.windowHeight, file.c_str());
    }
    if (gone && f > gone + 60) wd.RequestEnd();
  };
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_Init(0);
  const int rc = RunHeadless(w, opt, hooks);
  SDL_Quit();
  std::printf("staged at frame %llu, rock gone %llu frames later\n", (unsigned long long)staged,
              (unsigned long long)(gone ? gone - staged : 0));
  std::filesystem::remove_all(w.dataDir, ec);
  return rc == 0 && gone ? 0 : 1;
}
