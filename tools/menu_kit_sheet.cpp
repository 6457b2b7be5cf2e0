// Builds one menu of every menu-kit item kind over the running game and writes a frame of it to a PNG,
// to look at: a label, plain, locked, priced and costed items, a navigation and an exit item, two
// checkboxes, a volume, a range and a list select; below them the digit-sprite numbers and a progress bar.
//   menu_kit_sheet [OUT.png]
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/stats.h"
#include "interface/digit_sprites.h"
#include "interface/menu_item_kinds.h"
#include "interface/menu_layout.h"
#include "interface/menu_navigation.h"
#include "interface/menus.h"
#include "interface/overlay.h"
#include "interface/phone_interface.h"
#include "interface/widgets.h"
#include "kind_table.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sim/headless.h"
#include "platform/sim/sim_platform.h"
#include "tool_args.h"

namespace {

constexpr int kWidth = 750, kHeight = 1200;  // the 500 x 800 window at 1.5
constexpr int kPanel = 15658734, kChosen = 15135480;

World& w() { return world(); }

// Gives an item the kit's light panel, cream while chosen.
MenuItem* Panel(MenuItem* item) {
  if (!item) return nullptr;
  item->bgColorMain = kPanel;
  item->bgColorHover = kChosen;
  return item;
}

void Nothing(Widget*, const nlohmann::json&) {}

void BuildKit(Menu& m, const nlohmann::json&) {
  MenuConfig(m, "settings");
  m.itemMargin = 8;
  m.vPos = 0;
  m.marginTop = 640;  // the column's middle, below the title
  m.title = "Menu kit";
  LabelAdd(m, "Every item kind");
  Panel(MenuItemAdd(m, "play", "Plain item"));
  MenuItem* locked = Panel(MenuItemAdd(m, "story", "Locked item"));
  locked->locked = true;
  MenuItem* priced = Panel(MenuItemAdd(m, "buy", "Priced item"));
  priced->hAlignLabel = 0;
  priced->paddingLeft = 16;
  priced->price = ItemPrice{120, sprite_find("sprite_ui_gems")};
  priced->affordable = true;
  auto* costed = static_cast<MyMenuItem*>(Panel(MenuItemAdd(m, "act", "Costs")));
  costed->hAlignLabel = 0;
  costed->paddingLeft = 16;
  costed->costs = {{5, "gems"}, {999, "gems"}};
  MenuItemAddNav(m, "Settings", MenuShowSettings, nullptr);
  Panel(w().get<MenuItem>(m.items.back()));
  MenuItemAddExec(m, "Exit", Nothing, nullptr);
  Panel(w().get<MenuItem>(m.items.back()));
  for (const auto& [id, on] : {std::pair{"music", 1.0}, std::pair{"sound", 0.0}}) {
    MenuItem* box = Panel(CheckboxCreate(m, id, id, on));
    box->hAlignLabel = 0;
    box->iconSize = 64;
    box->iconScale = 0.7;
    box->paddingLeft = 16;
  }
  Panel(VolumeItemCreate(m, "volume", "Volume", 0.7));
  Panel(ValueSelectCreate(m, "size", "Stick size", 0.9, 5, 15, 1, 0.1, "", 0));
  MenuSelectFromList(m, "char", "Character",
                     {{{"id", "pig"}, {"name", "Pig"}}, {{"id", "cat"}, {"name", "Cat"}}, {{"id", "dog"}, {"name", "Dog"}}},
                     "cat");
  Panel(w().get<MenuItem>(m.items.back()));
}

constexpr MenuBuilder kKit{&BuildKit, "MenuShowKit"};

// The digits in the draw-end pass, where the kit draws.
class DigitStrip : public Instance {
 public:
  void DrawEnd() override {
    const ViewRect& v = world().view;
    double x = v.x + 60;
    const double y = v.y + v.h - 400;
    for (const char* text : {"0", "7", "10", "12345", "+12", "50%", "3/4", "-9"}) {
      x += DrawNumber(text, x, y, 1.2, c_white, 1) + 40;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (const int done = ToolArgs(argc, argv,
                                "menu_kit_sheet [OUT.png]: one menu of every menu-kit item kind over the "
                                "running game (default: menu_kit.png)",
                                1);
      done >= 0)
    return done;
  const std::string out = argc > 1 ? argv[1] : "menu_kit.png";
  SDL_Init(0);
  SimPlatform services("desktop");
  World world;
  SetCurrentWorld(&world);
  InstallGame(world);
  world.kinds.add<DigitStrip>("DigitStrip");
  InstallTextMetrics(world);
  world.platform = &services;
  world.dataDir = MakeTempDataDir();
  world.StartRoom();
  world.with<PhoneInterface>([&](PhoneInterface& p) { world.destroy(&p, false); });
  world.with<Frame>([&](Frame& f) { world.destroy(&f); });
  CameraZoom(1.2, 0.05, true);  // as a run would leave it
  for (int i = 0; i < 60; i++) world.Frame();

  StatChange("gems", 40);
  Menu* kit = MenuShow(kKit);
  world.create<DigitStrip>(0, 0);
  ProgressBar* bar = world.create<ProgressBar>(0, 0);
  bar->item = "kit";
  bar->title = "Progress bar";
  bar->progress = 64;
  for (int i = 0; i < 90; i++) world.Frame();
  MenuFocus(kit, 1);
  MenuItemMove(*kit, 2);  // the chosen item moves to the priced one
  world.Frame();

  const bool ok = SaveDrawListPng(world.draw, world.sprites, kWidth, kHeight, out.c_str());
  if (!ok) std::fprintf(stderr, "could not write %s\n", out.c_str());
  SDL_Quit();
  return ok ? 0 : 1;
}
