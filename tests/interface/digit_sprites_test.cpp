/*
 * Checks the number glyphs: the table of sprites and advances in Config, the drawing of a text or
 * of a list of codes, and the measuring of a text. Codes 0 to 9 are the digits, followed by
 * percent (10), plus (11), minus (12) and slash (13). The fixture replaces the advances with known
 * ones, so an expected width can be written as a sum. Each drawing test then compares the returned
 * advance and the recorded sprite commands with it.
 */
#include "interface/digit_sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/config.h"
#include "support/world_fixture.h"

namespace {

// The glyphs one call drew: sprite, x, y, scale, colour, alpha.
struct DrawnGlyph {
  int sprite;
  // `scale` is the horizontal scale of the command.
  double x, y, scale;
  int colour;
  double alpha;
};

class DigitsTest : public GameTest {
 protected:
  void SetUp() override {
    // Comes first, so that nothing it puts into Config can replace the advances written below.
    StartGame();
    // Distinct advances, so a sum shows which glyphs were counted.
    Config& cfg = the<Config>();
    // Gives 10 for code 0, 13 for 1, 31 for 7, 40 for percent, 43 for plus, 46 for minus and 49
    // for slash.
    for (size_t k = 0; k < 14; k++) cfg.dw[k] = int(10 + k * 3);
  }
  int dw(int code) { return the<Config>().dw[size_t(code)]; }
  int d(int code) { return the<Config>().d[size_t(code)]; }
  std::vector<DrawnGlyph> Drawing() {
    std::vector<DrawnGlyph> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Sprite) out.push_back({c.id, c.f[1], c.f[2], c.f[3], c.color, c.alpha});
    return out;
  }
};

TEST_F(DigitsTest, TheTableHoldsAGlyphAndItsAdvanceForEveryCode) {
  // A Config of its own, because the shared one holds the fixture's made-up advances.
  Config fresh;
  digit_sprites_setup(fresh);
  // The order is the order of the codes; a name moved here would be compared with another glyph.
  const char* names[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "percent", "plus", "minus", "slash"};
  for (size_t k = 0; k < 14; k++) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(fresh.d[k], sprite_find(std::string("sprite_digit_") + names[k]));
    EXPECT_GE(fresh.d[k], 0);
    EXPECT_GT(fresh.dw[k], 0);
    EXPECT_LT(fresh.dw[k], sprite_get_width(fresh.d[k]));  // the next glyph covers this one's outline
  }
}

TEST_F(DigitsTest, DrawNumberGlyphByGlyph) {
  struct Case {
    std::string text;
    double scale;
    std::vector<int> codes;  // drawn, in order
    std::vector<double> scales;
    // These are offsets from the x passed in, with the scale already applied.
    std::vector<double> xs;  // pen positions from the start
    double advance;
  };
  // A sign multiplies the scale by 0.7 for itself and for what follows, and a second sign does so
  // again. In "-+1" the minus is drawn at 0.7 and the rest at 0.49, so the advance is 0.7 * 46 +
  // 0.49 * (43 + 13) = 59.64. A blank draws nothing but moves the pen by 12.
  const std::vector<Case> cases = {
      {"0", 1, {0}, {1}, {0}, 10},
      {"7", 2, {7}, {2}, {0}, 2 * 31.0},
      {"10", 1, {1, 0}, {1, 1}, {0, 13}, 13 + 10},
      {"12345", 0.5, {1, 2, 3, 4, 5}, {0.5, 0.5, 0.5, 0.5, 0.5}, {0, 6.5, 14.5, 24, 35}, 0.5 * (13 + 16 + 19 + 22 + 25)},
      {"50%", 1, {5, 0, 10}, {1, 1, 1}, {0, 25, 35}, 25 + 10 + 40},
      {"+12", 1, {11, 1, 2}, {0.7, 0.7, 0.7}, {0, 0.7 * 43, 0.7 * (43 + 13)}, 0.7 * (43 + 13 + 16)},
      {"-+1", 1, {12, 11, 1}, {0.7, 0.49, 0.49}, {0, 0.7 * 46, 0.7 * 46 + 0.49 * 43}, 0.7 * 46 + 0.49 * (43 + 13)},
      {"1 2", 1, {1, 2}, {1, 1}, {0, 13 + 12}, 13 + 12 + 16},
      {"4a.2", 1, {4, 2}, {1, 1}, {0, 22}, 22 + 16},  // no glyph: nothing drawn, no advance
      {"", 1, {}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Leaves just the glyphs of the call below to be counted.
    w.draw.Reset();
    const double advance = DrawNumber(c.text, 100, 50, c.scale, 255, 0.5);
    EXPECT_NEAR(advance, c.advance, 1e-9);
    const std::vector<DrawnGlyph> drawn = Drawing();
    ASSERT_EQ(drawn.size(), c.codes.size());
    for (size_t i = 0; i < drawn.size(); i++) {
      EXPECT_EQ(drawn[i].sprite, d(c.codes[i])) << i;
      EXPECT_NEAR(drawn[i].x, 100 + c.xs[i], 1e-4) << i;
      EXPECT_NEAR(drawn[i].y, 50, 1e-4) << i;
      EXPECT_NEAR(drawn[i].scale, c.scales[i], 1e-6) << i;
      EXPECT_EQ(drawn[i].colour, 255) << i;
      EXPECT_NEAR(drawn[i].alpha, 0.5, 1e-6) << i;
    }
  }
}

TEST_F(DigitsTest, WidthCountsSignsAtFullScaleAndBlanksAsNothing) {
  struct Case {
    std::string text;
    double scale, width;
  };
  const std::vector<Case> cases = {
      {"+12", 1, 43 + 13 + 16}, {"50%", 2, 2 * (25 + 10 + 40)}, {"1 2", 1, 13 + 16}, {"", 1, 0}};
  // Here neither rule of the drawing applies: signs do not shrink the text and a blank adds
  // nothing, so "1 2" measures 13 + 16 = 29, although drawing it advances 41.
  for (const Case& c : cases) EXPECT_NEAR(DrawNumberWidth(c.text, c.scale), c.width, 1e-9) << c.text;
  // For a signed text the measure is wider than what is drawn.
  EXPECT_GT(DrawNumberWidth("+12", 1), DrawNumber("+12", 0, 0));
}

TEST_F(DigitsTest, ArrayTakesCodesAndSignsOpaqueAndUnshrunk) {
  w.draw.Reset();
  // An entry may be a glyph code or a character for a sign. 99 and 'x' name no glyph, so they are
  // skipped without an advance, and four of the six entries are drawn.
  const double advance = DrawNumberArray({3, '+', 13, '%', 99, 'x'}, 0, 0, 1, c_white);
  EXPECT_NEAR(advance, 19 + 43 + 49 + 40, 1e-9);
  const std::vector<DrawnGlyph> drawn = Drawing();
  ASSERT_EQ(drawn.size(), 4u);
  const int codes[] = {3, 11, 13, 10};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(drawn[i].sprite, d(codes[i]));
    // The plus comes second, yet the glyphs after it keep the full scale, unlike in DrawNumber.
    EXPECT_EQ(drawn[i].scale, 1);
    EXPECT_EQ(drawn[i].alpha, 1);
  }
}

}  // namespace
