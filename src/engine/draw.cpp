/*
 * Global drawing and text measuring functions that all work through world(). The setters only
 * store values in its drawState, and a later call reads whatever is there at that moment, so state
 * must be set before the draw it is meant for. Sprite calls end in world().draw.Sprite, while the
 * text variants meet in draw_text_ext_transformed, which turns the state into a TextStyle.
 * Measuring reads the same font but draws nothing.
 */
#include "engine/draw.h"

#include "engine/text.h"
#include "engine/world.h"

void draw_set_colour(int colour) { world().drawState.colour = colour; }
int draw_get_colour() { return world().drawState.colour; }
void draw_set_alpha(double alpha) { world().drawState.alpha = alpha; }
double draw_get_alpha() { return world().drawState.alpha; }
void draw_set_font(int font) { world().drawState.font = font; }
int draw_get_font() { return world().drawState.font; }
void draw_set_halign(HAlign h) { world().drawState.halign = h; }
void draw_set_valign(VAlign v) { world().drawState.valign = v; }

// Takes only the alpha from the drawing state: the colour set by draw_set_colour does not tint
// sprites, since white is passed.
void draw_sprite(int sprite, double frame, double x, double y) {
  world().draw.Sprite(sprite, frame, x, y, 1, 1, 0, c_white, world().drawState.alpha);
}

void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                     int colour, double alpha) {
  world().draw.Sprite(sprite, frame, x, y, xscale, yscale, angle, colour, alpha);
}

// Colour and alpha come from the instance, so draw_set_colour and draw_set_alpha have no effect
// here.
void draw_self(const Instance& i) {
  draw_sprite_ext(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle,
                  i.image_blend, i.image_alpha);
}

// The state is copied into a style for this one call, so changing the font or colour afterwards
// leaves this text as it was asked for.
void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width, double xscale,
                               double yscale, double angle) {
  const DrawState& d = world().drawState;
  TextStyle s;
  s.font = d.font, s.halign = d.halign, s.valign = d.valign;
  s.color = d.colour, s.alpha = d.alpha;
  s.xscale = xscale, s.yscale = yscale, s.angle = angle;
  s.sep = sep, s.width = width;
  world().draw.Text(s, x, y, text);
}

void draw_text(double x, double y, std::string_view text) { draw_text_ext_transformed(x, y, text, -1, -1, 1, 1, 0); }

void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle) {
  draw_text_ext_transformed(x, y, text, -1, -1, xscale, yscale, angle);
}

void draw_text_ext(double x, double y, std::string_view text, double sep, double width) {
  draw_text_ext_transformed(x, y, text, sep, width, 1, 1, 0);
}

// Pass the same sep and width as the draw call, or the wrapping measured will differ from the
// wrapping drawn.
double string_width_ext(std::string_view text, double sep, double width) {
  return MeasureText(world().textMetrics(), world().drawState.font, text, sep, width).width;
}

double string_height_ext(std::string_view text, double sep, double width) {
  return MeasureText(world().textMetrics(), world().drawState.font, text, sep, width).height;
}

double string_width(std::string_view text) { return string_width_ext(text, -1, -1); }
double string_height(std::string_view text) { return string_height_ext(text, -1, -1); }
