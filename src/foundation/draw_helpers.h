#pragma once
#include <string_view>

// The dark grey every outline defaults to (red = green = blue = 64).
inline constexpr int kOutlineColour = 4210752;
// The amber of the snack bar, the chat bubble, the score and the lock texts (red 255, green 204, blue 0).
inline constexpr int kAmber = 52479;

// Outlined text in the current font, alignment and alpha: `copies` copies of the text at distance
// `width`, evenly spaced around it starting at 45 degrees, in `colour`, then the text itself in the
// caller's colour, which is left as it was. The copies are offset in screen directions, not turned
// with the text; copies below 1 draw the text alone.
void draw_text_outline(double x, double y, std::string_view text, double width = 2, int colour = kOutlineColour);
void draw_stroked(double x, double y, std::string_view text);
void draw_text_outline_transformed(double x, double y, std::string_view text, double width = 2,
                                   int colour = kOutlineColour, double scale = 1, double angle = 0, int copies = 4);
void draw_stroked_transformed(double x, double y, std::string_view text, double scale = 1,
                              int colour = kOutlineColour);
// Wrapped at lineWidth with line spacing separation (note the order: colour before scale here, scale
// before colour in draw_stroked_ext).
void draw_text_outline_ext(double x, double y, std::string_view text, int colour, double scale, double separation,
                           double lineWidth);
void draw_stroked_ext(double x, double y, std::string_view text, double scale, int colour, double separation,
                      double lineWidth);

// Draws a sprite frame so that its pixel (px, py), counted from the sprite's top-left corner, lands on
// (x, y), scaled and turned about that pixel.
void draw_sprite_origin_ext(int sprite, double frame, double px, double py, double x, double y, double xscale,
                            double yscale, double angle, int colour, double alpha);
// The part of a sprite frame from its pixel (left, top), width x height pixels, drawn unscaled with its
// top-left corner at (x, y), whatever the sprite's origin.
void draw_sprite_part(int sprite, double frame, double left, double top, double width, double height, double x,
                      double y);
