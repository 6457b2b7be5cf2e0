// Draws the three characters through the game's own character drawing into one PNG, to look at: on top
// the pig, the cat and the dog side by side at full size, each with a hat and a held item; below, every
// animal with every expression at phone size, its head 40 px tall.
//   character_lineup [OUT.png]
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "engine/world.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/player/character_draw.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "kind_table.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sim/headless.h"
#include "platform/sim/sim_platform.h"
#include "tool_args.h"

namespace {

constexpr int kWidth = 1200, kHeight = 1220;
constexpr int kBackground = 0x1F0B0D;  // the space colour, red in the low byte
constexpr double kHeadUnits = 160;     // a head's height at scale 1, its top to its chin

// Each character's head point, where the begin step would put it.
std::map<const Player*, std::pair<double, double>> heads;

// The drawing of a placed character.
void Draw(Player& p) {
  const auto [hx, hy] = heads[&p];
  CharDraw(p, CharPose{.hx = hx, .hy = hy, .jetSprite = sprite_find("sprite_jetpack")});
}

struct Look {
  const char* animal;
  const char* hat;
  const char* item;
};

// A character standing at (x, y): its head point where the begin step puts it, its item pinned.
Player* Place(double x, double y, double scale, const Look& look, double angle) {
  Player* p = world().create<Player>(x, y);
  CharSet(*p, look.animal);
  HatEquip(*p, ItemById(look.hat));
  EquipById(*p, look.item);
  p->scale = p->scaleFinal = scale;
  p->angle = p->finalAngle = angle;
  p->xprevious = x;
  p->yprevious = y;
  const double up = (angle + 90) * M_PI / 180;  // the head point, 45 out along the body's up
  heads[p] = {x + 45 * scale * std::cos(up), y - 45 * scale * std::sin(up)};
  if (auto* item = world().get<Weapon>(p->weapon)) {
    item->scale = scale;
    item->EndStep();
    WeaponUpdate(*p, *item);
  }
  return p;
}

void Label(DrawList& list, double x, double y, const std::string& text, double scale = 0.34) {
  TextStyle s;
  s.font = font0;
  s.halign = HAlign::Center;
  s.xscale = s.yscale = scale;
  list.Text(s, x, y, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int done = ToolArgs(argc, argv,
                                "character_lineup [OUT.png]: the three characters and every expression "
                                "(default: character_lineup.png)",
                                1);
      done >= 0)
    return done;
  const std::string out = argc > 1 ? argv[1] : "character_lineup.png";
  SDL_Init(0);
  SimPlatform services("desktop");
  World w;
  SetCurrentWorld(&w);
  InstallGame(w);
  InstallTextMetrics(w);
  w.platform = &services;
  w.dataDir = MakeTempDataDir();
  w.StartRoom();

  DrawList& list = w.draw;
  list.Reset();
  list.Clear(kBackground);
  list.BeginGui(kWidth, kHeight);

  const Look looks[] = {{"pig", "hatCowboy", "wpnBlaster"},
                        {"cat", "hatMagician", "wrench"},
                        {"dog", "hatViking", "itemPhone"}};
  for (int i = 0; i < 3; i++) {
    const double x = 220 + i * 380;
    Draw(*Place(x, 330, 1, looks[i], 0));
    Label(list, x, 450, std::string(looks[i].animal) + ", " + looks[i].hat + ", " + looks[i].item, 0.45);
  }

  // Every expression at phone size. Each face keeps the mouth it is shown with most.
  const char* names[] = {"default", "death", "strain", "aim", "purchase", "intro", "hug", "sting"};
  const int mouths[] = {MOUTH_DEFAULT, MOUTH_DEATH, MOUTH_HIT, MOUTH_AIM,
                        MOUTH_PICKUP,  MOUTH_INTRO, MOUTH_HUG, MOUTH_HIT};
  const double scale = 40 / kHeadUnits;
  const char* hats[] = {"hatHelmet", "hatPolice", "hatAlien"};
  const char* items[] = {"itemEmptyHands", "itemHandsDown", "itemGemHands"};
  for (int a = 0; a < 3; a++) {
    const double y = 640 + a * 190;
    for (int e = 0; e < kEyeExpressions; e++) {
      const double x = 90 + e * 146;
      Player* p = Place(x, y, scale, {looks[a].animal, hats[(e + a) % 3], items[e % 3]}, e % 2 ? -6 : 6);
      p->dir = e % 2 ? -1 : 1;
      if (auto* item = w.get<Weapon>(p->weapon)) {
        item->EndStep();
        WeaponUpdate(*p, *item);
      }
      EmotionSet(*p, e, mouths[e]);
      Draw(*p);
      if (a == 0) Label(list, x, y - 96, names[e]);
    }
    Label(list, 48, y + 52, looks[a].animal);
  }
  Label(list, kWidth / 2.0, 510, "every expression, heads 40 px tall", 0.4);

  const bool ok = SaveDrawListPng(list, w.sprites, kWidth, kHeight, out.c_str());
  if (!ok) std::fprintf(stderr, "could not write %s\n", out.c_str());
  SDL_Quit();
  return ok ? 0 : 1;
}
