// Renders every obstacle set as it is placed in play (mirrored, except the advert screen and the cash
// machine) through the game's own objects and drawing, one PNG per set and one labelled sheet per group.
//   set_thumbnails [OUT_DIR]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include "tool_args.h"
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "engine/draw.h"
#include "engine/world.h"
#include "gameplay/effects/shadows.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/object.h"
#include "kind_table.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sim/headless.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCellW = 200, kCellH = 400;  // pixels; the view keeps this 1:2 shape
constexpr int kPerRow = 8, kGap = 8;

// Draws the world objects of the set just placed (and the static rocks' shadows) through a view that holds
// the whole set with the side walls, then the set's name at the top.
bool RenderSet(World& w, const SetData& set, bool mirror, const std::string& label, const std::string& file) {
  // Sets share one world, so the previous set's objects must go before the next is placed, or they
  // would pile up in the picture.
  GameClear();
  GameSetOffset(0);
  // The height the spawner returns sizes the view below, so the set has to be placed before the
  // view is worked out.
  const double height = SpawnObjectsFromData(const_cast<SetData*>(&set), mirror);
  // The view is at least 3000 units tall, so small sets appear at one common scale and only tall
  // ones shrink. A set 2000 high gets a view of 1500 x 3000, one 4000 high gets 2200 x 4400.
  const double viewH = std::max(3000.0, height + 400), viewW = viewH * kCellW / kCellH;
  const double viewX = the<Game>().center - viewW / 2, viewY = gy(height + 250);

  // These pointers are borrowed from the world. No frame runs between the placing and the drawing,
  // so the objects are shown as they were placed.
  std::vector<Instance*> drawn;
  w.with<Object>([&](Object& o) {
    if (o.visible) drawn.push_back(&o);
  });
  w.with<Shadows>([&](Shadows& s) { drawn.push_back(&s); });
  // Greater depth is drawn first, so smaller depth ends up on top. The stable sort keeps equal
  // depths in the order collected, which puts shadows after objects of the same depth.
  std::stable_sort(drawn.begin(), drawn.end(), [](Instance* a, Instance* b) { return a->depth > b->depth; });

  w.draw.Reset();
  w.draw.Clear(w.backgroundColor);
  w.draw.BeginWorld(viewX, viewY, viewW, viewH, 0);
  // The playfield's backing goes in before the objects, as later drawing covers earlier.
  w.draw.Rect(the<Game>().left, viewY, the<Game>().right, viewY + viewH, 0x40241a, 1, false);
  for (Instance* i : drawn) i->Draw();
  draw_set_colour(c_white);
  draw_set_halign(HAlign::Center);
  // The scale is in view units: at 3000 units to 400 pixels, one pixel covers 7.5 units, so a
  // scale of 3 comes out as 0.4 in the PNG. Taller sets get a smaller label.
  draw_text_transformed(the<Game>().center, viewY + 40, label, 3, 3, 0);
  // The alignment is drawing state that outlasts this call, so it goes back to left before the
  // next set's objects draw.
  draw_set_halign(HAlign::Left);
  return SaveDrawListPng(w.draw, w.sprites, kCellW, kCellH, file.c_str());
}

// Reads the finished PNGs back from disk and lays them out row by row, so RenderSet must have
// written them first. An empty list counts as success and writes no file.
bool SaveSheet(const std::vector<std::string>& cells, const std::string& file) {
  if (cells.empty()) return true;
  // Rounds up, so 17 cells need (17 + 7) / 8 = 3 rows. A group of fewer than 8 gets a narrower
  // sheet: 5 cells make 5 * 208 + 8 = 1048 pixels.
  const int rows = int((cells.size() + kPerRow - 1) / kPerRow);
  const int cols = std::min<int>(kPerRow, int(cells.size()));
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (kCellW + kGap) + kGap,
                                                      rows * (kCellH + kGap) + kGap, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return false;
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 8, 6, 18, 255));
  for (size_t i = 0; i < cells.size(); i++) {
    SDL_Surface* cell = IMG_Load(cells[i].c_str());
    // The index still advances past a cell that can't be loaded, so its place stays background and
    // the later cells keep theirs.
    if (!cell) continue;
    // Cell 10 falls in column 2 of row 1, at x = 8 + 2 * 208 = 424 and y = 8 + 408 = 416.
    SDL_Rect at{kGap + int(i % kPerRow) * (kCellW + kGap), kGap + int(i / kPerRow) * (kCellH + kGap), kCellW, kCellH};
    SDL_BlitSurface(cell, nullptr, sheet, &at);
    SDL_FreeSurface(cell);
  }
  const bool ok = IMG_SavePNG(sheet, file.c_str()) == 0;
  SDL_FreeSurface(sheet);
  return ok;
}

// The name is both the key that gathers a group's cells and the stem of its sheet's file name.
std::string GroupName(int difficulty) {
  switch (difficulty) {
    case 8: return "fillers";
    case 9: return "miniboss";
    default: return "difficulty_" + std::to_string(difficulty);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const int done = ToolArgs(argc, argv,
                                "set_thumbnails [OUT_DIR]: every obstacle set as placed in play, one PNG a set "
                                "and a sheet a group (default: ./set_thumbnails)",
                                1);
      done >= 0)
    return done;
  const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("set_thumbnails");
  std::error_code ec;
  fs::create_directories(out / "sets", ec);
  // The final 0 keeps a video driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);

  World w;
  SetCurrentWorld(&w);
  InstallGame(w);
  w.dataDir = MakeTempDataDir();
  w.fixedSeed = 1;
  w.logSink = [](const std::string&) {};
  w.StartRoom();
  w.Frame();  // the run controller's first end step puts the playfield edges in place

  Game& g = the<Game>();
  std::map<std::string, std::vector<std::string>> groups;
  bool ok = true;
  for (const auto& set : g.setData) {
    const std::string file = (out / "sets" / ("set_" + std::to_string(set->ID) + ".png")).string();
    const std::string label = std::to_string(set->ID) + " / d" + std::to_string(set->difficulty);
    // RenderSet stands left of the && so that it still runs after an earlier failure; swapped
    // round, one failed set would skip all the later ones.
    ok = RenderSet(w, *set, true, label, file) && ok;
    groups[GroupName(set->difficulty)].push_back(file);
  }
  const std::pair<const char*, std::shared_ptr<SetData>> specials[] = {
      {"tutData", g.tutData}, {"tutAlt", g.tutAlt}, {"atmData", g.atmData}, {"adSet", g.adSet}};
  for (const auto& [name, set] : specials) {
    if (!set) continue;
    const std::string file = (out / "sets" / (std::string(name) + ".png")).string();
    // Compares the pointers, not the contents, to pick out the two sets that are placed
    // unmirrored.
    const bool mirror = set != g.atmData && set != g.adSet;
    ok = RenderSet(w, *set, mirror, name, file) && ok;
    groups["special"].push_back(file);
  }
  // Runs after all the sets are rendered, since the sheets are built from their files. The sheets
  // land beside the "sets" folder.
  for (const auto& [name, cells] : groups) ok = SaveSheet(cells, (out / (name + ".png")).string()) && ok;
  std::printf("%s: %zu sheets\n", out.string().c_str(), groups.size());
  fs::remove_all(w.dataDir, ec);
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
