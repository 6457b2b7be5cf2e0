#pragma once
#include <string_view>

#include "engine/renderer.h"

class Instance;

// The drawing state the game sets and draws with (colour, alpha, font, text alignment); it lasts until
// changed, across frames.
struct DrawState {
  int colour = c_white;
  double alpha = 1;
  int font = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
};

void draw_set_colour(int colour);
int draw_get_colour();
void draw_set_alpha(double alpha);
double draw_get_alpha();
void draw_set_font(int font);
int draw_get_font();
void draw_set_halign(HAlign h);
void draw_set_valign(VAlign v);

// Sprites, into the current world's draw list. A colour of -1 (or white) leaves the art untinted.
void draw_sprite(int sprite, double frame, double x, double y);
void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                     int colour, double alpha);
// The instance's own sprite with its frame, image scales, angle, tint and alpha.
void draw_self(const Instance& inst);

// Text in the current font, colour, alpha and alignment. sep is the line separation (-1: the font's),
// width the wrap width (-1: none); scales and angle apply about the anchor (x, y).
void draw_text(double x, double y, std::string_view text);
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle);
void draw_text_ext(double x, double y, std::string_view text, double sep, double width);
void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width, double xscale,
                               double yscale, double angle);

// Text size in the current font at scale 1, in units.
double string_width(std::string_view text);
double string_height(std::string_view text);
double string_width_ext(std::string_view text, double sep, double width);
double string_height_ext(std::string_view text, double sep, double width);
