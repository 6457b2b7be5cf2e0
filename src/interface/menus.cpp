#include "interface/menus.h"

#include <algorithm>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/draw_helpers.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "foundation/settings.h"
#include "foundation/thumbstick.h"

namespace {

constexpr double kOffscreen = -1500;  // where a menu starts and where a leaving one heads
constexpr double kGone = -1400;       // a leaving menu above this offset is destroyed

void SticksActive(bool on) {
  world().with<Thumbstick>([on](Thumbstick& t) { t.active = on; });
}

constexpr int kPanel = 0x66242b;    // #2b2466
constexpr int kOutline = 0x30151b;  // #1b1530
constexpr double kPanelPad = 48;    // world units around the title and the row
constexpr double kPanelEdge = 8;    // the outline's width
constexpr double kPanelCorner = 40;

// A filled rectangle with round corners, as one fan of triangles from its centre.
void RoundRect(double l, double t, double r, double b, double radius, int colour, double alpha) {
  radius = std::min({radius, (r - l) / 2, (b - t) / 2});
  if (radius < 0) return;
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  const struct {
    double x, y, from;
  } corners[] = {{r - radius, t + radius, 0},
                 {l + radius, t + radius, 90},
                 {l + radius, b - radius, 180},
                 {r - radius, b - radius, 270}};
  std::vector<Vertex> rim;
  for (const auto& c : corners)
    for (int k = 0; k <= 6; k++) {
      const double a = c.from + 15.0 * k;
      rim.push_back(
          {float(c.x + lengthdir_x(radius, a)), float(c.y + lengthdir_y(radius, a)), colour, float(alpha)});
    }
  std::vector<Vertex> fan;
  for (size_t i = 0; i < rim.size(); i++) {
    fan.push_back({float(cx), float(cy), colour, float(alpha)});
    fan.push_back(rim[i]);
    fan.push_back(rim[(i + 1) % rim.size()]);
  }
  world().draw.Triangles(fan, -1, 0, false);
}

// The menu kit's column: items of the menu's item size (where it gives one), stacked from the menu's
// position down, the column centred on it.
void MenuColumn(Menu& m, const std::vector<Element*>& column) {
  double step = m.itemHeight;
  for (Element* e : column) {
    if (m.itemWidth > 0) e->width = m.itemWidth;
    if (m.itemHeight > 0 && e->height > 0) e->height = std::max(m.itemHeight, m.itemMinHeight);
    step = std::max(step, e->height);
  }
  step += m.itemMargin;
  const double n = double(column.size());
  for (size_t i = 0; i < column.size(); i++) {
    column[i]->x = m.x;
    column[i]->y = m.y - step * n / 2 + step / 2 + step * double(i);
  }
}

}  // namespace

void Menu::Create() {
  Element::Create();
  ID = "none";
  active = false;
  // The menu is a frame for its row, not a target: its box stays empty and it never takes a tap.
  canBeFocused = false;
}

void Menu::Destroy() {
  for (Handle h : items) world().destroy(h);
  items.clear();
}

void Menu::EndStep() { MenuUpdate(*this); }

void Menu::DrawEnd() {
  // The title's bottom edge: 280 above the row, or above a column's first item.
  double titleY = y - 280;
  if (vDir == 1 && !items.empty())
    if (const Element* first = world().get<Element>(items.front()))
      titleY = std::min(titleY, first->y - first->height / 2 - 40);
  // The panel behind the title and the row, so both read over whatever the paused game shows.
  bool any = !title.empty();
  double l = x, r = x, t = y, b = y;
  if (any) {
    const double half = string_width(title) / 2;
    l = x - half, r = x + half, t = titleY - string_height(title), b = titleY;
  }
  for (Handle h : items) {
    const Element* e = world().get<Element>(h);
    if (!e) continue;
    // The larger of the box and the drawn sprite.
    const double hw = std::max(e->width, sprite_get_width(e->sprite_index) * e->finalScale) / 2;
    const double hh = std::max(e->height, sprite_get_height(e->sprite_index) * e->finalScale) / 2;
    l = any ? std::min(l, e->x - hw) : e->x - hw;
    r = any ? std::max(r, e->x + hw) : e->x + hw;
    t = any ? std::min(t, e->y - hh) : e->y - hh;
    b = any ? std::max(b, e->y + hh) : e->y + hh;
    any = true;
  }
  if (!any) return;
  l -= kPanelPad, r += kPanelPad, t -= kPanelPad, b += kPanelPad;
  RoundRect(l, t, r, b, kPanelCorner, kOutline, 1);
  RoundRect(l + kPanelEdge, t + kPanelEdge, r - kPanelEdge, b - kPanelEdge, kPanelCorner - kPanelEdge, kPanel,
            0.9);

  if (title.empty()) return;
  const DrawState before = world().drawState;
  draw_set_colour(65535);
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Bottom);
  draw_stroked(x, titleY, title);
  world().drawState = before;
}

void MenuUpdate(Menu& m) {
  // A tenth of the way each frame: within 150 of its place after 22 frames; a leaving menu is gone by the
  // 26th.
  if (!m.hide) {
    m.yOff += (0 - m.yOff) * 0.1;
  } else {
    m.yOff += (kOffscreen - m.yOff) * 0.1;
    if (m.yOff < kGone) {
      world().destroy(&m);
      return;
    }
  }

  const ViewRect& v = world().view;
  m.x = CameraCenter();
  m.y = m.vPos == 0 ? v.y + m.marginTop + m.yOff : CameraMiddle() + m.yOff;

  std::vector<Element*> row;
  for (Handle h : m.items)
    if (Element* e = world().get<Element>(h)) row.push_back(e);
  if (m.vDir == 1) {
    MenuColumn(m, row);
    return;
  }
  double spacing = 0;
  for (const Element* e : row) spacing = std::max(spacing, e->width + m.itemMargin);
  const double n = double(row.size());
  for (size_t i = 0; i < row.size(); i++) {
    row[i]->x = m.x - spacing * n / 2 + spacing / 2 + spacing * double(i);
    row[i]->y = m.y;
  }
}

Menu* MenuShow(const MenuBuilder& builder, const nlohmann::json& data) {
  MenuHide();
  const Instance* caller = world().current();
  Menu* m = world().create<Menu>(caller ? caller->x : 0, caller ? caller->y : 0);
  if (!m) return nullptr;
  m->builder = builder;
  m->ID = builder.name;
  if (builder.build) builder.build(*m, data);
  m->title = string_upper(m->title);
  return m;
}

void MenuHide(const std::optional<MenuBuilder>& builder, bool stickOn) {
  world().with<Menu>([&](Menu& m) {
    if (!m.hide && (!builder || m.builder == *builder)) m.hide = true;
  });
  if (stickOn) SticksActive(true);
}

bool MenuIsActive(const MenuBuilder& builder) {
  bool found = false;
  world().with<Menu>([&](Menu& m) {
    if (found) return;
    Log("id: " + m.ID);
    found = m.builder == builder && !m.hide;
  });
  return found;
}

void MenuHideAll() {
  world().with<Menu>([](Menu& m) {
    if (!m.hide && !m.alwaysOn) m.hide = true;
  });
}

void MenuHideOthersInPosition(const Menu& menu) {
  world().with<Menu>([&](Menu& m) {
    if (&m != &menu && m.position == menu.position) m.hide = true;
  });
}

void MenuAddItem(Menu& menu, Instance* item) {
  if (item) menu.items.push_back(item->handle());
}

void MenuBuildPause(Menu& menu, const nlohmann::json&) {
  SticksActive(false);
  menu.itemMargin = 100;
  menu.title = "Game paused";
  struct Entry {
    const char* id;
    const char* sprite;
    bool on;
  };
  const Entry entries[] = {
      {"sound", "sprite_ui_icon_sound", CfgNumber("sound", 0) > 0},
      {"music", "sprite_ui_icon_music", CfgNumber("music", 0) > 0},
      {"controls", "sprite_ui_icon_controls", true},
  };
  for (const Entry& e : entries) {
    Button* b = world().create<Button>(menu.x, menu.y);
    if (!b) continue;
    b->ID = e.id;
    b->sprite_index = sprite_find(e.sprite);
    b->isOn = e.on;
    b->scaleTarget = 1.2;
    MenuAddItem(menu, b);
  }
}

void MenuBuildControls(Menu& menu, const nlohmann::json&) {
  menu.vPos = 0;
  menu.title = "CHOOSE YOUR CONTROLS";
  menu.itemMargin = 80;
  menu.marginTop = 600;
  const double chosen = CfgNumber("stickType", -1);
  for (int type = 0; type < 3; type++) {
    ControlsSelect* c = world().create<ControlsSelect>(menu.x, menu.y);
    if (!c) continue;
    c->value.number = type;
    c->ID = "stickType";
    c->isOn = chosen == type;
    MenuAddItem(menu, c);
  }
  // The thumbstick stays as MenuShow left it, active, so a press that misses the cards still works it.
}

void MenuBuildSettings(Menu&, const nlohmann::json&) {}
