#pragma once
#include <string_view>
#include <variant>
#include <vector>

#include "engine/renderer.h"

class Config;

// Numbers drawn one sprite a glyph. Glyph codes: "0" to "9" are 0 to 9, "%" 10, "+" 11, "-" 12, "/" 13.

// Gives the configuration object its glyph tables: the sprite of each glyph and its advance in pixels.
void digit_sprites_setup(Config& cfg);

// The glyph code of a character, or -1 for a character that has no glyph.
int DigitCode(char c);

// Draws text glyph by glyph from (x, y) rightwards and returns the pen's whole advance. A sign shrinks it
// and everything after it to 0.7 of the running scale; a blank moves the pen 12 x the running scale; a
// character without a glyph draws and moves nothing. The first form draws at the running instance's place.
double DrawNumber(std::string_view text);
double DrawNumber(std::string_view text, double x, double y, double scale = 1, int colour = c_white,
                  double alpha = 1);
// The advance DrawNumber would take at that scale, counting every glyph at full scale (signs are not
// shrunk, blanks and characters without a glyph count nothing), so a signed text measures wider than it
// draws.
double DrawNumberWidth(std::string_view text, double scale);
// Draws glyphs given by code or by sign character, opaque, unshrunk; returns the advance. An element that
// is no glyph draws and moves nothing.
using DigitGlyph = std::variant<int, char>;
double DrawNumberArray(const std::vector<DigitGlyph>& codes, double x, double y, double scale, int colour);
