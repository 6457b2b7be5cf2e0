/*
 * Draws the editor's overlay and carries out the clicks that belong to what it draws. It reads the
 * palette positions, the grid point and the hovered and selected handles that Editor::Step sets.
 * It also changes state: the picker writes the set's difficulty, the camera is moved here, and
 * hooks between objects are made and broken here. Colour, alpha and alignment are shared drawing
 * state, so a part that changes them affects what is drawn after it.
 */
#include <algorithm>
#include <cmath>

#include "catalogue/set_records.h"
#include "editor/editor.h"
#include "editor/editor_params.h"
#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/draw_helpers.h"
#include "gameplay/run/game.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/object.h"

namespace {

// Red sits in the lowest byte, then green, then blue: red is 255 and yellow is 255 + 255 x 256 =
// 65535.
constexpr int kYellow = 65535, kWhite = 16777215, kBlack = 0, kCyan = 16776960, kGrey = 8421504,
              kSilver = 12632256, kDarkGreen = 32768, kGreen = 65280, kRed = 255;
// Rows 90 apart with circles of radius 40 leave a gap of 10, so one click can hit only one row.
constexpr double kPickerRadius = 40, kPickerRowStep = 90;
constexpr double kHookRange = 256;
constexpr double kRingRadius = 128;

void Circle(double x, double y, double r, int colour, bool outline) {
  world().draw.Circle(x, y, r, colour, draw_get_alpha(), outline);
}
// One window pixel wide, whatever the zoom.
void OverlayLine(double x1, double y1, double x2, double y2, int colour) {
  World& w = world();
  const double pixel = w.view.w / std::max(1, w.windowWidth);
  w.draw.Line(x1, y1, x2, y2, std::max(1.0, pixel), colour, draw_get_alpha());
}
void OverlayText(double x, double y, const std::string& text, int colour) {
  draw_set_colour(colour);
  draw_text(x, y, text);
}

}  // namespace

void Editor::DrawEnd() {
  World& w = world();
  Input& in = w.input;
  const ViewRect& v = w.view;
  const double mx = mouse_x(), my = mouse_y();
  const bool press = in.ButtonPressed(0), release = in.ButtonReleased(0);
  // Taken without a check, so a current set must exist whenever the overlay is drawn.
  SetData& set = *data;

  // 1. The difficulty picker: row 0 shows the set's difficulty, rows 1 to 10 offer 0 to 9.
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Middle);
  const double px = v.x + 100, py = v.y + 250;
  OverlayText(px, py, EditorNumber(set.difficulty), kYellow);
  // Solid at -1, a value that none of the rows below can give; an outline once a difficulty is
  // set.
  Circle(px, py, kPickerRadius, kYellow, set.difficulty != -1);
  // The click that opens the list cannot also pick a row, as the nearest row's centre is 90 units
  // away.
  if (press && point_distance(mx, my, px, py) <= kPickerRadius) diffExpanded = !diffExpanded;
  if (diffExpanded) {
    for (int r = 1; r <= 10; r++) {
      const int d = r - 1;
      const double ry = py + kPickerRowStep * r;
      const bool marked = set.difficulty == d;
      Circle(px, ry, kPickerRadius, kYellow, !marked);
      OverlayText(px, ry, EditorNumber(d), marked ? kBlack : kWhite);
      if (press && point_distance(mx, my, px, ry) <= kPickerRadius) set.difficulty = d;
    }
  }

  // 2. The view settles 400 units above the base line, moved by the scroll.
  CameraPan(0, -400 + yScroll, 1, true);

  // 3. Guides.
  const Game& g = the<Game>();
  OverlayLine(v.x, y, v.x + v.w, y, kCyan);
  OverlayLine(v.x, g.yOffset, v.x + v.w, g.yOffset, kCyan);
  OverlayLine(g.width * 0.5, v.y, g.width * 0.5, v.y + v.h, kGrey);
  // Both shape helpers pass on the current alpha, so this dims the pointer's guides until it is
  // set back to 1.
  draw_set_alpha(0.5);
  OverlayLine(v.x, yMouseGrid, v.x + v.w, yMouseGrid, kGrey);
  OverlayLine(xMouseGrid, v.y, xMouseGrid, v.y + v.h, kGrey);
  // The pointer's column reflected about the middle of the view: in a view from 0 to 1200, a
  // column at 300 gives 900.
  const double mirror = 2 * (v.x + v.w / 2) - xMouseGrid;
  OverlayLine(mirror, v.y, mirror, v.y + v.h, kGrey);
  draw_set_alpha(1);
  draw_set_colour(kWhite);

  // 4. The palette strip.
  const int white64 = sprite_find("sprite_white_64");
  for (size_t i = 0; i < objects.size(); i++) {
    const Dummy& d = objects[i];
    const int tint = int(i) == selected ? kDarkGreen : int(i) == hovered ? kSilver : c_white;
    draw_sprite_ext(white64, 0, d.x, d.y, 3, 3, 0, tint, 1);
    const double width = d.sprite >= 0 ? sprite_get_width(d.sprite) : 0;
    // Pictures are shrunk but never enlarged: one 320 wide is drawn at 0.5, one 80 wide at 1. A
    // missing or zero width also gives 1, which avoids dividing by zero.
    const double scale = width > 0 ? std::min(1.0, 160 / width) : 1;
    draw_sprite_ext(d.sprite, 0, d.x, d.y, scale, scale, 0, c_white, 1);
  }

  // 5. Where a click would place the chosen entry.
  Object* hoveredInst = w.get<Object>(hoveredObj);
  if (selected >= 0 && !hoveredInst && hovered < 0 && yMouseGrid <= y + 2 * gridSize) {
    const Dummy& d = objects[size_t(selected)];
    draw_sprite_ext(d.sprite, 0, xMouseGrid, yMouseGrid, 1, 1, d.angle, c_white, 0.5);
  }

  // 6, 7. The hovered and the selected object, and the selected one's hooks.
  if (hoveredInst) Circle(hoveredInst->x, hoveredInst->y, kRingRadius, kSilver, true);
  if (Object* sel = w.get<Object>(selectedObj)) {
    // Ten outlines with radii from 128 down to 119 make one thick ring.
    for (int i = 0; i < 10; i++) Circle(sel->x, sel->y, kRingRadius - i, kDarkGreen, true);
    if (Object* host = w.get<Object>(sel->hookedTo)) {
      OverlayLine(sel->x, sel->y, host->x, host->y, kGreen);
      // Moving a hooked object more than 256 units from its host breaks the hook. At exactly 256
      // an existing hook holds, but a new one cannot be made.
      if (point_distance(sel->x, sel->y, host->x, host->y) > kHookRange) ObjectUnhook(*sel);
    } else {
      bool hooked = false;
      w.with<Object>([&](Object& cand) {
        // Once a hook is made, the flag passes over the remaining candidates, so the first one in
        // range wins even if a later one is nearer.
        if (hooked || &cand == sel || !ObjectGetHookFor(cand, *sel)) return;
        const bool inRange = point_distance(cand.x, cand.y, sel->x, sel->y) < kHookRange;
        const int colour = inRange ? kDarkGreen : kYellow;
        Circle(cand.x, cand.y, 20, colour, false);
        OverlayLine(cand.x, cand.y, sel->x, sel->y, colour);
        // Waiting for the button's release lets an object be dragged past a candidate without
        // being hooked to it.
        if (inRange && release) {
          HookObjectTo(*sel, &cand);
          hooked = true;
        }
      });
      // Leaves out the info texts, dots and status lines for this one frame.
      if (hooked) return;
    }
  }

  // 8. Info texts and dots; the count of the set's objects on the field.
  int count = 0;
  w.with<Object>([&](Object& o) {
    // Counted before the editable test, so an object of the set that is not editable is counted
    // but gets no dot.
    if (o.inEdit) count++;
    if (!o.editable) return;
    if (o.handle() == hoveredObj || o.handle() == selectedObj) {
      draw_set_colour(kWhite);
      draw_stroked_transformed(o.x, o.y + 128, EditorObjInfoString(&o), 0.8);
    }
    Circle(o.x, o.y, 6, kGreen, false);
  });

  // 9, 10. Status lines, and "UNSAVED!" while the set on the field differs from the files.
  draw_set_halign(HAlign::Left);
  draw_set_valign(VAlign::Top);
  draw_set_colour(kYellow);
  std::string text = "DIFFICULTY: " + EditorNumber(set.difficulty) + "\nOBJETS: " + EditorNumber(count) +
                     "\nID: " + EditorNumber(set.ID) + " NextID: " + EditorNumber(nextSetId);
  if (!status.empty()) text += "\n" + status;
  draw_stroked_transformed(v.x + 15, v.y + 15, text, 0.9);
  // An empty field shows no warning, even when saved is false.
  if (!saved && count > 0) {
    draw_set_halign(HAlign::Right);
    draw_set_colour(kRed);
    draw_stroked_transformed(v.x + v.w - 10, v.y + 10, "UNSAVED!", 0.8);
    draw_set_halign(HAlign::Left);
  }
  draw_set_colour(kWhite);
}
