#include "gameplay/run/hud.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "foundation/crash_report.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/helpers.h"
#include "foundation/stats.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "interface/phone_interface.h"

namespace {

constexpr double kTop = 64;  // the top line's text centre
constexpr double kSide = 64;
constexpr double kColumnTop = 144, kColumnStep = 50;
constexpr int kBuildColour = 65535;  // yellow

bool Exists(const char* kindName) {
  const KindInfo* k = world().kinds.find(kindName);
  return k && world().first(*k);
}

void DrawPlayer(Player& p, const Game& g, double guiLeft, double guiRight) {
  // Health column: full and broken hearts up to the maximum, then one icon per armor point. Capped at what
  // the GUI can show, so a runaway maximum cannot stall the frame.
  const double hp = Prop(&p, PROP_HP), maxHp = Prop(&p, PROP_MAX_HP), armor = Prop(&p, PROP_ARMOR);
  const double fits = std::floor((world().guiHeight - kColumnTop) / kColumnStep) + 1;
  const double n = std::clamp(maxHp + armor, 0.0, std::max(0.0, fits));
  static const SpriteRef heartSprite("sprite_ui_health"), brokeSprite("sprite_ui_health_broke");
  static const SpriteRef shieldSprite("sprite_ui_armor"), gemsSprite("sprite_ui_gems");
  static const SpriteRef cardSprite("sprite_gem_card"), heightSprite("sprite_ui_height");
  const int heart = heartSprite.id(), broke = brokeSprite.id(), shield = shieldSprite.id();
  for (int i = 0; i < n; i++) {
    const int icon = i < maxHp ? (i < hp ? heart : broke) : shield;
    draw_sprite_ext(icon, 0, guiLeft, kColumnTop + kColumnStep * i, 0.4, 0.4, 0, c_white, 1);
  }

  // Gems, with the pop a pickup gives the icon.
  draw_set_halign(HAlign::Left);
  draw_sprite_ext(gemsSprite.id(), 0, guiLeft, 60, 0.7 + p.gemBump, 0.7 + p.gemBump, -5,
                  c_white, 1);
  p.gemBump = Reach(p.gemBump, 0, 0.05);
  draw_stroked(guiLeft + 20, kTop, g.strGems);

  // Cards: the lifetime total, after the gem count.
  const double x = guiLeft + 60 + string_width(g.strGems);
  draw_sprite_ext(cardSprite.id(), 0, x, 56, 0.35, 0.35, 85, c_white, 1);
  draw_stroked(x + 20, kTop, String(TotalStat(STAT_CURRENCY)));

  // Height, against the right side.
  draw_set_halign(HAlign::Right);
  draw_sprite_ext(heightSprite.id(), 0, guiRight - kSide, 60, -0.7, 0.7, 5, c_white, 1);
  draw_stroked(guiRight - 84, kTop, g.strDist);
}

}  // namespace

void HudDraw() {
  World& w = world();
  if (w.count<PhoneInterface>() > 0) return;
  const Game& g = the<Game>();
  const ViewRect& v = w.view;
  if (!(v.w > 0)) return;
  // The GUI x of world x = the playfield's width and of world x = 0.
  const double guiRight = (g.width - v.x) / v.w * w.guiWidth;
  const double guiLeft = (0 - v.x) / v.w * w.guiWidth;

  draw_set_colour(c_white);
  draw_set_valign(VAlign::Middle);
  draw_set_font(font_hud);
  w.with<Player>([&](Player& p) {
    if (!p.dead) DrawPlayer(p, g, guiLeft, guiRight);
  });

  static const SpriteRef pause("sprite_icon_pause");
  draw_sprite_ext(pause.id(), 0, guiRight, 60, 1, 1, 0, c_white, 0.5);
  draw_set_font(font0);

  if (!Exists("Editor")) {
    draw_set_colour(kBuildColour);
    draw_set_halign(HAlign::Left);
    draw_set_valign(VAlign::Bottom);
    draw_set_alpha(0.5);
    draw_stroked_transformed(10, w.guiHeight - 5, kBuild, 0.5);
    draw_set_alpha(1);
  }
  // Leave the drawing state as the other GUI drawers expect to find it.
  draw_set_colour(c_white);
  draw_set_halign(HAlign::Left);
  draw_set_valign(VAlign::Top);
}
