// The game without a window, for tests, benchmarks and screenshots.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/platform.h"
#include "gameplay/run/game.h"
#include "kind_table.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sim/autopilot.h"
#include "platform/sim/file_clipboard.h"
#include "platform/sim/headless.h"
#include "platform/sim/scripted_input.h"
#include "platform/sim/sim_platform.h"

// Turns the arguments into a world and runs it through RunHeadless, whose hooks let the input
// script, the autopilot, the tally and the report take part in the run. The hooks hold main's
// locals by reference, so those locals must live until RunHeadless returns. The exit code is 2 for
// bad arguments or an unreadable script, 0 for help, and otherwise RunHeadless's own.
int main(int argc, char** argv) {
  std::string error;
  auto opt = ParseSimArgs(argc, argv, error);
  if (!opt) {
    std::fprintf(stderr, "skyshaft-sim: %s\n%s", error.c_str(), SimUsage());
    return 2;
  }
  if (opt->help) {
    std::fputs(SimUsage(), stdout);
    return 0;
  }

  SimPlatform services(opt->profile);  // declared before the world, so they outlive it
  // Settled once, because the clipboard and the world must share one folder, and a second
  // MakeTempDataDir call could give another.
  const std::string dataDir = opt->dataDir.empty() ? MakeTempDataDir() : opt->dataDir;
  FileClipboard clipboard(dataDir);
  World w;
  SetCurrentWorld(&w);
  InstallGame(w);
  InstallTextMetrics(w);
  w.platform = &services;
  w.displayDpi = DisplayDpiSetting();
  w.fixedSeed = opt->seed;
  OsType os = OsType::Desktop;
  OsTypeFromName(opt->profile, os);
  SetOsType(os);
  w.dataDir = dataDir;
  w.clipboard = &clipboard;
  std::error_code ec;
  std::filesystem::create_directories(w.dataDir, ec);


  ScriptedInput script;
  std::string scriptText;
  if (!opt->inputFile.empty()) {
    std::ifstream in(opt->inputFile, std::ios::binary);
    // On Linux a directory opens without an error, so the stream test alone would take one for an
    // empty script.
    if (!in || !std::filesystem::is_regular_file(opt->inputFile, ec)) {
      std::fprintf(stderr, "skyshaft-sim: cannot read the input file %s\n", opt->inputFile.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    scriptText = ss.str();
  }

  Autopilot autopilot;
  RunTally tally;
  SimHooks hooks;
  // Parsing waits for the world because its messages go to that world's log. Without an input file
  // the text is empty.
  hooks.beforeStart = [&](World& wd) {
    script.Parse(scriptText, [&wd](const std::string& line) { wd.Log(line); });
    script.Apply(wd, 0);
  };
  // The script comes after the autopilot, so its events win; while a scripted mouse event is due the
  // autopilot keeps its finger off.
  hooks.beforeFrame = [&](World& wd, uint64_t f) {
    if (opt->autopilot && script.MouseDue(f)) autopilot.Release(wd);
    else if (opt->autopilot) autopilot.Apply(wd);
    script.Apply(wd, f);
  };
  hooks.afterFrame = [&](World& wd, uint64_t) { tally.Count(wd); };
  hooks.fillReport = [&](World& wd, nlohmann::json& report) {
    Game* g = wd.single<Game>();
    report["state"] = g ? g->state.text() : "none";
    report["runsEnded"] = tally.runsEnded;
    report["blocksPlaced"] = tally.blocksPlaced;
    report["purchases"] = tally.purchases;
  };
  hooks.screenshot = [](World& wd, const std::string& file) {
    return SaveDrawListPng(wd.draw, wd.sprites, wd.windowWidth, wd.windowHeight, file.c_str());
  };
  if (!opt->screenshots.empty()) {
    // The final 0 keeps a driver the caller has already set. This must come before SDL's video
    // starts, which is when the variable is read; SDL_Init(0) starts no subsystem.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(0);
  }
  const int rc = RunHeadless(w, *opt, hooks);
  if (!opt->screenshots.empty()) SDL_Quit();
  return rc;
}
