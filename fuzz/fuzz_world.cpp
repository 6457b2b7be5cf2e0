#include "fuzz_world.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/world.h"
#include "kind_table.h"
#include "platform/sim/headless.h"

World& FuzzWorld() {
  static World* made = [] {
    // The game's start puts in its crash report's handlers; the fuzzer's own go back afterwards, so a
    // crash or an abort still ends in the fuzzer's report and the input that caused it is written out.
    constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
    struct sigaction before[std::size(kSignals)];
    for (size_t i = 0; i < std::size(kSignals); i++) sigaction(kSignals[i], nullptr, &before[i]);
    const std::terminate_handler terminate = std::get_terminate();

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

    for (size_t i = 0; i < std::size(kSignals); i++) sigaction(kSignals[i], &before[i], nullptr);
    std::set_terminate(terminate);
    return w;
  }();
  return *made;
}

void ClearDataFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FuzzWorld().dataDir, ec))
    std::filesystem::remove_all(entry.path(), ec);
}
