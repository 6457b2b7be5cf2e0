// The save file: whatever "game.txt" holds, the load takes what it can or sets the file aside, and what
// the game then saves loads again whole, to the same settings, statistics and unlocks.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "foundation/files.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "fuzz_world.h"
#include "gameplay/run/game.h"

namespace {

struct Held {
  nlohmann::json cfg, locks;
  std::array<Stats, 3> stats;
};

Held Take(const Game& g) { return {g.cfg, g.locks, g.stats}; }

void Put(Game& g, const Held& h) {
  g.cfg = h.cfg;
  g.locks = h.locks;
  g.stats = h.stats;
}

bool Same(const Held& a, const Held& b) {
  if (a.cfg != b.cfg || a.locks != b.locks) return false;
  for (size_t i = 0; i < a.stats.size(); i++)
    if (a.stats[i].values != b.stats[i].values) return false;
  return true;
}

// A program start on a data folder that holds only `text` as "game.txt".
void StartOn(const Held& fresh, std::string_view text) {
  Put(the<Game>(), fresh);
  ClearDataFolder();
  if (!FileWrite("game.txt", text)) std::abort();
  GameLoad();
  ConfigApply();
  // The title page and the mixer take up what was loaded.
  for (int f = 0; f < 2; f++)
    if (!world().Frame()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld();
  // What the game holds before any file is read, so every input meets the same start.
  static const Held fresh = Take(the<Game>());

  StartOn(fresh, FuzzText(data, size));
  // The file was read or moved aside: nothing stands in the way of the save.
  if (!GameSave()) std::abort();
  const Held loaded = Take(the<Game>());
  const std::string saved = FileRead("game.txt");

  // What the game wrote is never a file it cannot use, and it reads back to what was saved.
  StartOn(fresh, saved);
  if (FileExists("game.txt.bad") || !Same(Take(the<Game>()), loaded)) std::abort();
  return 0;
}
