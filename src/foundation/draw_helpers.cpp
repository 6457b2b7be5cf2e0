/*
 * Draws outlined text and pivoted or cropped sprites on top of the engine's basic draw calls. The
 * text helpers end in one shared routine, which draws the text several times in the outline
 * colour, shifted around the position, and then once on top in the caller's colour. The shifts are
 * computed once for each number of copies and kept for later calls. The sprite helpers stand
 * apart: one moves the pivot, the other builds a textured quad.
 */
#include "foundation/draw_helpers.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/world.h"

namespace {

// The cosine and sine of each outline copy's direction, for a number of copies: the HUD outlines the same
// texts with the same few counts every frame. Counted by copy, not by accumulating the angle, so no copy is
// added or lost to rounding.
const std::vector<std::pair<double, double>>& OutlineDirections(int copies) {
  static std::deque<std::pair<int, std::vector<std::pair<double, double>>>> made;  // stays put as it grows
  for (const auto& [n, dirs] : made)
    if (n == copies) return dirs;
  std::vector<std::pair<double, double>> dirs;
  // Four copies give 45, 135, 225 and 315 degrees, so a width of 2 shifts each by about 1.41 on
  // both axes. Zero or fewer copies leave the list empty, and only the plain text is drawn.
  for (int i = 0; i < copies; i++) {
    const double a = 45 + 360.0 * i / copies;
    dirs.emplace_back(eng::dcos(a), eng::dsin(a));
  }
  made.emplace_back(copies, std::move(dirs));
  return made.back().second;
}

// The outline copies of one text, then the text in the caller's colour.
template <class DrawAt>
void Outlined(double x, double y, double width, int colour, int copies, DrawAt draw) {
  const int callerColour = draw_get_colour();
  draw_set_colour(colour);
  // lengthdir_x and lengthdir_y with the kept cosine and sine.
  for (const auto& [c, s] : OutlineDirections(copies)) draw(x + width * c, y + -width * s);
  // Restored before the last draw, so the top text has the caller's colour and the draw state
  // leaves as it came.
  draw_set_colour(callerColour);
  draw(x, y);
}

}  // namespace

// The width is not multiplied by the scale, so enlarged text keeps an equally thin outline.
void draw_text_outline_transformed(double x, double y, std::string_view text, double width, int colour,
                                   double scale, double angle, int copies) {
  Outlined(x, y, width, colour, copies,
           [&](double px, double py) { draw_text_transformed(px, py, text, scale, scale, angle); });
}

void draw_text_outline(double x, double y, std::string_view text, double width, int colour) {
  draw_text_outline_transformed(x, y, text, width, colour, 1, 0, 4);
}

void draw_stroked(double x, double y, std::string_view text) { draw_text_outline(x, y, text); }

void draw_stroked_transformed(double x, double y, std::string_view text, double scale, int colour) {
  draw_text_outline_transformed(x, y, text, 2, colour, scale, 0, 4);
}

void draw_text_outline_ext(double x, double y, std::string_view text, int colour, double scale, double separation,
                           double lineWidth) {
  Outlined(x, y, 2, colour, 4, [&](double px, double py) {
    draw_text_ext_transformed(px, py, text, separation, lineWidth, scale, scale, 0);
  });
}

void draw_stroked_ext(double x, double y, std::string_view text, double scale, int colour, double separation,
                      double lineWidth) {
  draw_text_outline_ext(x, y, text, colour, scale, separation, lineWidth);
}

// Draws the sprite so that its pixel (px, py), counted from the top left, lands on (x, y) at any
// scale or angle.
void draw_sprite_origin_ext(int sprite, double frame, double px, double py, double x, double y, double xscale,
                            double yscale, double angle, int colour, double alpha) {
  const double ox = px - sprite_get_xoffset(sprite), oy = py - sprite_get_yoffset(sprite);
  // With a zero sprite origin, pivot (10, 0), scale 2 and angle 90, the origin goes to (x, y +
  // 20).
  const double ox2 = x - xscale * ox * eng::dcos(angle) - yscale * oy * eng::dcos(angle - 90);
  const double oy2 = y + xscale * ox * eng::dsin(angle) + yscale * oy * eng::dsin(angle - 90);
  draw_sprite_ext(sprite, frame, ox2, oy2, xscale, yscale, angle, colour, alpha);
}

void draw_sprite_part(int sprite, double frame, double left, double top, double width, double height, double x,
                      double y) {
  const double w = sprite_get_width(sprite), h = sprite_get_height(sprite);
  // Also keeps the divisions below from dividing by zero.
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
  // Texture fractions: left 16 and width 32 of a 64-pixel sprite give 0.25 to 0.75.
  const float u0 = float(left / w), u1 = float((left + width) / w);
  const float v0 = float(top / h), v1 = float((top + height) / h);
  const float x0 = float(x), x1 = float(x + width), y0 = float(y), y1 = float(y + height);
  const float a = float(draw_get_alpha());
  const Vertex quad[] = {{x0, y0, c_white, a, u0, v0},
                         {x1, y0, c_white, a, u1, v0},
                         {x0, y1, c_white, a, u0, v1},
                         {x1, y1, c_white, a, u1, v1}};
  world().draw.Triangles(quad, sprite, frame, true);
}
