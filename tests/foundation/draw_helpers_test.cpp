/*
 * Checks the text and sprite drawing helpers through the draw commands they record, so nothing has
 * to be rendered. Most tests call a helper, pick the recorded commands of one type and compare
 * position, colour, scale and angle with values worked out separately. Outlines are recorded as
 * copies of the text followed by the text itself, and the tests rely on that order. The last test
 * covers line wrapping and measuring, first with estimated character widths and then with the real
 * font.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/draw_helpers.h"
#include "support/world_fixture.h"

namespace {

class DrawHelpersTest : public WorldTest {
 protected:
  // Returns copies in drawing order, so the result stays valid after the command list is reset.
  std::vector<DrawCmd> Drawn(DrawCmd::Type type) const {
    std::vector<DrawCmd> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == type) out.push_back(c);
    return out;
  }
};

// The copies lie 2 units away along the diagonals, which is 2 / sqrt(2), about 1.414, on each
// axis. Screen y grows downwards, so 45 degrees means right and up: (d, -d).
TEST_F(DrawHelpersTest, StrokedTextIsFourDiagonalCopiesThenTheTextInTheCallersColour) {
  draw_set_colour(0x00FFFF);
  draw_stroked(100, 200, "GEMS");
  EXPECT_EQ(draw_get_colour(), 0x00FFFF) << "the caller's colour is left as it was";
  const auto texts = Drawn(DrawCmd::Text);
  ASSERT_EQ(texts.size(), 5u);
  const double d = 2 / std::sqrt(2.0);
  const double offsets[4][2] = {{d, -d}, {-d, -d}, {-d, d}, {d, d}};  // 45, 135, 225, 315 degrees
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(texts[size_t(i)].color, kOutlineColour);
    EXPECT_NEAR(texts[size_t(i)].f[0], 100 + offsets[i][0], 1e-4) << i;
    EXPECT_NEAR(texts[size_t(i)].f[1], 200 + offsets[i][1], 1e-4) << i;
  }
  EXPECT_EQ(texts[4].color, 0x00FFFF);
  EXPECT_EQ(texts[4].f[0], 100);
  EXPECT_EQ(texts[4].f[1], 200);
  EXPECT_EQ(w.draw.text(texts[4]), "GEMS");
}

// Copy i sits at 45 + 360 * i / copies degrees, so 7 copies are about 51.4 degrees apart. A count
// of zero or below draws the text alone.
TEST_F(DrawHelpersTest, CopiesAreSpacedEvenlyFrom45Degrees) {
  struct Case {
    int copies;
    size_t texts;
  } cases[] = {{4, 5}, {8, 9}, {7, 8}, {1, 2}, {0, 1}, {-3, 1}};
  for (const Case& c : cases) {
    w.draw.Reset();
    draw_text_outline_transformed(0, 0, "x", 3, 5254422, 0.6, 20, c.copies);
    const auto texts = Drawn(DrawCmd::Text);
    ASSERT_EQ(texts.size(), c.texts) << c.copies << " copies";
    // The last command is the text itself, so the loop stops before it. With no copies it never
    // runs, and the division by c.copies isn't reached. The expected offsets leave out the text's
    // angle of 20: the copies turn but their places around the text don't.
    for (size_t i = 0; i + 1 < texts.size(); i++) {
      const double a = 45 + 360.0 * double(i) / c.copies;
      EXPECT_NEAR(texts[i].f[0], lengthdir_x(3, a), 1e-4) << c.copies << " copy " << i;
      EXPECT_NEAR(texts[i].f[1], lengthdir_y(3, a), 1e-4) << c.copies << " copy " << i;
    }
    for (const DrawCmd& t : texts) {
      EXPECT_FLOAT_EQ(t.f[2], 0.6f);
      EXPECT_FLOAT_EQ(t.f[4], 20) << "every copy turns with the text";
    }
  }
  // With 8 copies the second lies straight up, the last straight right.
  w.draw.Reset();
  // Eight copies are 45 degrees apart: the second is at 90 degrees, (10, 8), and the last at 45 +
  // 315 = 360 degrees, (12, 10).
  draw_text_outline_transformed(10, 10, "x", 2, kOutlineColour, 1, 0, 8);
  const auto texts = Drawn(DrawCmd::Text);
  EXPECT_NEAR(texts[1].f[0], 10, 1e-5);
  EXPECT_NEAR(texts[1].f[1], 8, 1e-5);
  EXPECT_NEAR(texts[7].f[0], 12, 1e-5);
}

// Copies and text must share the same separation and wrap width, or their lines would break in
// different places and the outline would come apart.
TEST_F(DrawHelpersTest, WrappedOutlineCarriesSeparationAndWidth) {
  draw_stroked_ext(0, 0, "a long line", 1.5, 6318488, 32, 256);
  const auto texts = Drawn(DrawCmd::Text);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].color, 6318488);
  for (const DrawCmd& t : texts) {
    EXPECT_FLOAT_EQ(t.f[2], 1.5f);
    EXPECT_FLOAT_EQ(t.f[5], 32);
    EXPECT_FLOAT_EQ(t.f[6], 256);
  }
}

class SpritePivotTest : public DrawHelpersTest {
 protected:
  SpritePivotTest() {
    // The origin is away from both the corner and the centre, so mixing it up with either would
    // move the expected point.
    w.sprites.LoadJson(nlohmann::json::parse(R"({"icon": {"size": [100, 50], "origin": [20, 10]}})"), "fixture");
    icon = w.sprites.Find("icon");
  }
  int icon = -1;
};

TEST_F(SpritePivotTest, ThePivotPixelLandsOnThePoint) {
  // The cases cover the origin itself, a plain quarter turn, uneven scales, and mirrored sprites
  // with one or both scales negative.
  struct Case {
    double px, py, xs, ys, angle;
  } cases[] = {{20, 10, 1, 1, 0}, {30, 10, 1, 1, 90}, {70, 40, 2, 0.5, 33}, {5, 45, -1, 1, 200}, {90, 3, -1.5, -0.7, -75}};
  for (const Case& c : cases) {
    w.draw.Reset();
    draw_sprite_origin_ext(icon, 0, c.px, c.py, 300, 400, c.xs, c.ys, c.angle, c_white, 1);
    const auto sprites = Drawn(DrawCmd::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    const DrawCmd& s = sprites[0];
    // Where the pixel ends up when the sprite is drawn at the recorded origin: scaled about the origin,
    // then turned counter-clockwise on a y-down screen.
    const double u = (c.px - 20) * c.xs, v = (c.py - 10) * c.ys;
    const double ca = std::cos(c.angle * M_PI / 180), sa = std::sin(c.angle * M_PI / 180);
    // The pivot's offset from the origin, scaled and turned, is added to the recorded position and
    // must give the requested point. For pivot (70, 40) at scale 2 by 0.5 the offset before
    // turning is (100, 15).
    EXPECT_NEAR(s.f[1] + u * ca + v * sa, 300, 1e-3) << c.px << "," << c.py << " at " << c.angle;
    EXPECT_NEAR(s.f[2] - u * sa + v * ca, 400, 1e-3) << c.px << "," << c.py << " at " << c.angle;
  }
  // The two fixed points: the own origin draws like a plain sprite, and a pivot 10 pixels right of it
  // turned by 90 puts the origin 10 below the point.
  w.draw.Reset();
  draw_sprite_origin_ext(icon, 0, 20, 10, 300, 400, 1, 1, 0, c_white, 1);
  draw_sprite_origin_ext(icon, 0, 30, 10, 300, 400, 1, 1, 90, c_white, 1);
  const auto sprites = Drawn(DrawCmd::Sprite);
  EXPECT_NEAR(sprites[0].f[1], 300, 1e-4);
  EXPECT_NEAR(sprites[0].f[2], 400, 1e-4);
  EXPECT_NEAR(sprites[1].f[1], 300, 1e-4);
  EXPECT_NEAR(sprites[1].f[2], 410, 1e-4);
}

// At 30.8 units a character "one two" takes 215.6 and fits in 250, while the whole text would take
// 400.4 and wraps. A width of -1 turns wrapping off, a word wider than the limit stays whole, and
// empty text still gives one line.
TEST_F(DrawHelpersTest, TextWrapsAtWordsAndMeasuresWithTheRealFont) {
  EstimatedTextMetrics est;  // 0.55 x size per character: 30.8 units for font0
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 250, {"one two", "three"}},
      {"one two three", -1, {"one two three"}},
      {"one\ntwo three", 1000, {"one", "two three"}},
      {"unbreakable", 50, {"unbreakable"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    const auto lines = WrapLines(est, font0, c.text, c.width);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); i++) EXPECT_EQ(lines[i], c.lines[i]) << c.text;
  }
  // Height is the line count times the separation: 3 * 40 = 120.
  EXPECT_DOUBLE_EQ(MeasureText(est, font0, "a\nb\nc", 40, -1).height, 120);

  // The real font is proportional, the estimate is not: the fixture measures with the font files.
  draw_set_font(font0);
  EXPECT_LT(string_width("iiii"), string_width("WWWW"));
  EXPECT_GT(string_height("A"), 0);
  EXPECT_DOUBLE_EQ(string_height_ext("A\nB", 50, -1), 100);
}

}  // namespace
