// Renders every sprite frame of the asset folder into one labelled PNG, with each frame's origin and
// collision shape drawn over it, so the whole set can be looked at together.
//   sprite_sheet [OUT.png] [--assets DIR]
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/draw_list.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "platform/sdl/sdl_presenter.h"

namespace {

constexpr int kSheetWidth = 1600;
constexpr int kMaxCell = 256;  // larger frames are shown scaled down to this
constexpr int kGap = 24, kLabel = 40;
constexpr int kShapeColour = 0xD84FFF;  // magenta, red in the low byte
constexpr int kPanel = 0x66242B;

}  // namespace

int main(int argc, char** argv) {
  std::string out = "sprite_sheet.png", dir = AssetDir();
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf("sprite_sheet [OUT.png] [--assets DIR]: every sprite frame with its origin and collision shape\n");
      return 0;
    }
    // An --assets with no folder after it fails this test and, starting with a dash, ends at the
    // usage message.
    if (a == "--assets" && i + 1 < argc) {
      dir = argv[++i];
    } else if (!a.empty() && a[0] != '-') {
      out = a;
    } else {
      std::fprintf(stderr, "usage: sprite_sheet [OUT.png] [--assets DIR]\n");
      return 2;
    }
  }
  SDL_Init(0);
  SpriteBank bank;
  // Set before the load, so that what the bank logs while loading reaches stderr.
  bank.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  if (!bank.LoadDir(dir)) return 1;

  // Lay the frames out in rows, left to right.
  struct Cell {
    // The position is the top left corner of the scaled frame, not its origin.
    int sprite, frame;
    double x, y, scale;
  };
  std::vector<Cell> cells;
  double x = kGap, y = kGap, rowH = 0;
  for (int s = 0; s < bank.size(); s++) {
    const SpriteInfo* info = bank.Get(s);
    // Small frames are never enlarged; a 512 x 128 frame gets 0.5 and shows as 256 x 64.
    const double scale = std::min(1.0, double(kMaxCell) / std::max(info->width, info->height));
    // The slot is at least 160 wide to give the label room under narrow sprites, and its height
    // includes the label strip.
    const double w = std::max(info->width * scale, 160.0), h = info->height * scale + kLabel;
    for (int f = 0; f < info->frames; f++) {
      // y must move down by the old row's height before rowH is cleared. Slots 256 wide fit five
      // to a row: the fifth ends at 24 + 4 * 280 + 256 = 1400, and a sixth would pass 1576.
      if (x + w > kSheetWidth - kGap) x = kGap, y += rowH + kGap, rowH = 0;
      cells.push_back({s, f, x, y, scale});
      x += w + kGap;
      rowH = std::max(rowH, h);
    }
  }
  // The sheet's height is known only once every frame has a place, hence a layout pass and then a
  // drawing pass.
  const int height = int(y + rowH + kGap);

  DrawList list;
  list.Clear(0x1F0B0D);
  list.BeginGui(kSheetWidth, height);
  TextStyle label;
  label.font = font0;
  label.xscale = label.yscale = 0.3;
  for (const Cell& c : cells) {
    const SpriteInfo* info = bank.Get(c.sprite);
    // The frame's true scaled size, without the slot's 160 minimum, so the panel shows the frame's
    // exact bounds.
    const double w = info->width * c.scale, h = info->height * c.scale;
    list.Rect(c.x, c.y, c.x + w, c.y + h, kPanel, 1, false);
    // Sprites are drawn by their origin, so the origin's offset is added to line the picture up
    // with its panel: an offset of 100 at scale 0.5 moves it 50.
    const double ox = c.x + info->xoffset * c.scale, oy = c.y + info->yoffset * c.scale;
    list.Sprite(c.sprite, c.frame, ox, oy, c.scale, c.scale, 0, c_white, 1);
    if (info->shape.kind == SpriteShape::Kind::Circle) {
      list.Circle(ox, oy, info->shape.radius * c.scale, kShapeColour, 1, true);
    } else {
      const auto& p = info->shape.points;
      for (size_t i = 0; i < p.size(); i++) {
        // The modulo joins the last point back to the first, closing the outline; a shape without
        // points draws nothing.
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        list.Line(ox + a.x * c.scale, oy + a.y * c.scale, ox + b.x * c.scale, oy + b.y * c.scale, 2, kShapeColour, 1);
      }
    }
    // The origin's cross is a fixed 12 pixels whatever the scale, and comes last so that the
    // sprite and shape don't hide it.
    list.Line(ox - 6, oy, ox + 6, oy, 2, c_white, 1);
    list.Line(ox, oy - 6, ox, oy + 6, 2, c_white, 1);
    const std::string name = info->frames > 1 ? info->name + "_" + std::to_string(c.frame) : info->name;
    // Gives the frame's size in the asset, not the scaled size shown.
    list.Text(label, c.x, c.y + h + 4, name + "  " + std::to_string(info->width) + "x" + std::to_string(info->height));
  }
  const bool ok = SaveDrawListPng(list, bank, kSheetWidth, height, out.c_str());
  if (!ok) std::fprintf(stderr, "could not write %s\n", out.c_str());
  SDL_Quit();
  return ok ? 0 : 1;
}
