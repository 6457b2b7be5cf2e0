#include "fuzz_world.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/world.h"
#include "kind_table.h"
#include "platform/sim/headless.h"

World& FuzzWorld() {
  static World* made = [] {
    auto* w = new World;  // never freed: the fuzz run ends with the process
    SetCurrentWorld(w);
    w->dataDir = MakeTempDataDir();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(CurrentWorld()->dataDir, ec);
    });
    w->fixedSeed = 1;
    w->logSink = [](const std::string&) {};
    InstallGame(*w);
    w->StartRoom();
    return w;
  }();
  return *made;
}

void ClearDataFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FuzzWorld().dataDir, ec))
    std::filesystem::remove_all(entry.path(), ec);
}
