// The game in a window.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/platform.h"
#include "foundation/synth.h"
#include "kind_table.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sim/autopilot.h"
#include "platform/sim/sim_platform.h"

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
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
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      w.fixedSeed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--autopilot") {
      // The headless program's stand-in player, in the window: to watch it play, or to hear a run's sound.
      autopilotOn = true;
    } else if (a == "--frames" && i + 1 < argc) {
      const std::string v = argv[++i];
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), window.frames);
      if (ec != std::errc() || end != v.data() + v.size()) {
        std::fprintf(stderr, "bad --frames %s\n", v.c_str());
        return 2;
      }
    } else if (a == "--profile" && i + 1 < argc) {
      OsType os;
      if (!OsTypeFromName(argv[++i], os)) {
        std::fprintf(stderr, "--profile is desktop, android or ios\n");
        return 2;
      }
      SetOsType(os);
    } else {
      std::fprintf(stderr, "usage: skyshaft [--data-dir DIR] [--seed S] [--profile desktop|android|ios] [--autopilot] [--frames N]\n");
      return 2;
    }
  }
  if (dataDir.empty()) dataDir = SdlPrefPath();
  if (dataDir.empty()) dataDir = ".";
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  w.dataDir = dataDir;
  services.SetProfile(OsTypeName(os_type()));
  w.platform = &services;
  // The sounds are made while the window opens; each is heard once it is made.
  SoundMaker sounds;
  if (InstallSdlAudio(w, audio)) sounds.Start(AssetDir() + "/sounds.json", 4);
  window.beforeFrame = [&](World& wd) {
    sounds.Deliver(*wd.audio);
    if (autopilotOn) autopilot.Apply(wd);
  };
  return RunWindow(w, window);
}
