/*
 * Draws numbers as rows of glyph sprites and measures them. digit_sprites_setup fills the sprite
 * and advance tables in the configuration object, and must run before anything is drawn or
 * measured. The draw functions turn each character or code into a table index, draw that sprite at
 * the pen and move the pen by its scaled advance.
 */
#include "interface/digit_sprites.h"

#include "engine/world.h"
#include "foundation/config.h"

namespace {

// The position in this table is the glyph code, so its order must match DigitCode.
constexpr const char* kGlyphSprites[14] = {
    "sprite_digit_0", "sprite_digit_1", "sprite_digit_2",       "sprite_digit_3",    "sprite_digit_4",
    "sprite_digit_5", "sprite_digit_6", "sprite_digit_7",       "sprite_digit_8",    "sprite_digit_9",
    "sprite_digit_percent", "sprite_digit_plus", "sprite_digit_minus", "sprite_digit_slash"};
constexpr int kOutlineOverlap = 4;  // pixels of one glyph's outline the next one covers
constexpr double kBlank = 12;       // a blank's advance at scale 1

const Config* Glyphs() { return world().single<Config>(); }

int CodeOf(const DigitGlyph& g) {
  // Codes outside 0 to 13 become -1, which keeps them from indexing past the tables.
  if (const int* code = std::get_if<int>(&g)) return *code >= 0 && *code < 14 ? *code : -1;
  const char c = std::get<char>(g);
  // Only signs are accepted as characters: the number 5 draws a glyph, the character '5' does not.
  return c == '%' || c == '+' || c == '-' || c == '/' ? DigitCode(c) : -1;
}

// One glyph at the pen; its advance at that scale (0 for a code without a glyph).
double Glyph(int code, double x, double y, double scale, int colour, double alpha) {
  const Config* cfg = Glyphs();
  if (!cfg || code < 0) return 0;
  draw_sprite_ext(cfg->d[size_t(code)], 0, x, y, scale, scale, 0, colour, alpha);
  return cfg->dw[size_t(code)] * scale;
}

}  // namespace

void digit_sprites_setup(Config& cfg) {
  for (size_t k = 0; k < 14; k++) {
    const int sprite = sprite_find(kGlyphSprites[k]);
    cfg.d[k] = sprite;
    // A sprite 40 pixels wide advances 36, so neighbouring outlines overlap; a missing sprite
    // advances 0.
    cfg.dw[k] = sprite >= 0 ? std::max(0, sprite_get_width(sprite) - kOutlineOverlap) : 0;
  }
}

int DigitCode(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case '%': return 10;
    case '+': return 11;
    case '-': return 12;
    case '/': return 13;
    default: return -1;
  }
}

double DrawNumber(std::string_view text) {
  const Instance* at = world().current();
  return DrawNumber(text, at ? at->x : 0, at ? at->y : 0);
}

double DrawNumber(std::string_view text, double x, double y, double scale, int colour, double alpha) {
  double pen = 0;
  for (const char c : text) {
    // The shrink builds up and includes the sign itself: in "+5-3" at scale 1, "+5" is drawn at
    // 0.7 and "-3" at 0.49.
    if (c == '+' || c == '-') scale *= 0.7;
    if (c == ' ') {
      pen += kBlank * scale;
      continue;
    }
    pen += Glyph(DigitCode(c), x + pen, y, scale, colour, alpha);
  }
  return pen;
}

// With advances of 36, "+5" measures 72 at scale 1 but draws only 50.4 wide.
double DrawNumberWidth(std::string_view text, double scale) {
  const Config* cfg = Glyphs();
  if (!cfg) return 0;
  double width = 0;
  for (const char c : text)
    if (const int code = DigitCode(c); code >= 0) width += cfg->dw[size_t(code)] * scale;
  return width;
}

double DrawNumberArray(const std::vector<DigitGlyph>& codes, double x, double y, double scale, int colour) {
  double pen = 0;
  // A blank has no code here, so unlike in DrawNumber it does not move the pen.
  for (const DigitGlyph& g : codes) pen += Glyph(CodeOf(g), x + pen, y, scale, colour, 1);
  return pen;
}
