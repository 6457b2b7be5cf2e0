// The game in a window.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/crash_report.h"
#include "foundation/platform.h"
#include "foundation/synth.h"
#include "kind_table.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sim/autopilot.h"
#include "platform/sim/headless.h"
#include "platform/sim/sim_platform.h"

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  // The room starts on a worker (see RunWindow): the signal handlers' stack is set up here, on the thread
  // that runs the frames.
  InstallSignalHandlers();
  // Declared before the world, so they outlive it.
  SdlAudio audio;
  SimPlatform services;
  World w;
  SetCurrentWorld(&w);
  InstallGame(w);
  w.displayDpi = DisplayDpiSetting();

  Autopilot autopilot;
  bool autopilotOn = false;
  WindowOptions window;
  window.launched = launched;
  std::string dataDir;
  if (const char* env = std::getenv("SKYSHAFT_DATA_DIR")) dataDir = env;
  const char* usage =
      "usage: skyshaft [--data-dir DIR] [--seed S] [--profile desktop|android|ios] [--autopilot] [--frames N]\n";
  auto refuse = [usage](const std::string& why) {
    std::fprintf(stderr, "skyshaft: %s\n%s", why.c_str(), usage);
    return 2;
  };
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (a == "--autopilot") {
      // The headless program's stand-in player, in the window: to watch it play, or to hear a run's sound.
      autopilotOn = true;
      continue;
    }
    if (a != "--data-dir" && a != "--seed" && a != "--profile" && a != "--frames") return refuse("unknown argument " + a);
    if (i + 1 >= argc || !*argv[i + 1]) return refuse(a + " needs a value");
    const std::string v = argv[++i];
    uint64_t n = 0;
    if (a == "--data-dir") {
      dataDir = v;
    } else if (a == "--seed") {
      if (!ParseWholeNumber(v, UINT64_MAX, n)) return refuse("--seed is a whole number from 0, not \"" + v + "\"");
      w.fixedSeed = n;
    } else if (a == "--frames") {
      if (!ParseWholeNumber(v, UINT64_MAX, n)) return refuse("--frames is a whole number from 0, not \"" + v + "\"");
      window.frames = n;
    } else {
      OsType os;
      if (!OsTypeFromName(v, os)) return refuse("--profile is desktop, android or ios");
      SetOsType(os);
    }
  }
  if (dataDir.empty()) dataDir = SdlPrefPath();
  if (dataDir.empty()) dataDir = ".";
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  w.dataDir = dataDir;
  services.SetProfile(OsTypeName(os_type()));
  w.platform = &services;
  // The sounds are made while the window opens; each is heard once it is made. One worker: more only take
  // time from the window's own start.
  SoundMaker sounds;
  if (InstallSdlAudio(w, audio)) sounds.Start(AssetDir() + "/sounds.json", 1);
  window.beforeFrame = [&](World& wd) {
    sounds.Deliver(*wd.audio);
    if (autopilotOn) autopilot.Apply(wd);
  };
  return RunWindow(w, window);
}
