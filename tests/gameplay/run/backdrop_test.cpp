#include "gameplay/run/backdrop.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

struct DrawnAt {
  int frame;
  double x, y;
  bool operator==(const DrawnAt&) const = default;
};

class BackdropTest : public GameTest {
 protected:
  void SetUp() override {
    StartGameOnTitle();  // the backdrop as the start builds it
    // A fixed view, 1200 x 1000 from world y 0.
    w.view = ViewRect{0, 0, 1200, 1000, 0};
  }
  Game& game() { return the<Game>(); }
  // The backdrop drawn once; the images of one sprite, in order.
  std::vector<DrawnAt> DrawOnce(int sprite) {
    w.draw.Reset();
    GameDrawBackdrop();
    std::vector<DrawnAt> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Sprite && c.id == sprite) out.push_back({int(c.f[0]), c.f[1], c.f[2]});
    return out;
  }
};

TEST_F(BackdropTest, StarRowsAreBuiltOnceWhateverComesLater) {
  Game& g = game();
  ASSERT_EQ(g.starTiles.size(), 22u);  // 4096 / 192 = 21 1/3 rows, so 22
  EXPECT_EQ(g.horTiles, 7);
  EXPECT_DOUBLE_EQ(g.verTiles, 4096.0 / 192);
  for (size_t i = 0; i < g.starTiles.size(); i++) {
    EXPECT_EQ(g.starTiles[i].y, 192.0 * double(i));
    ASSERT_EQ(g.starTiles[i].stars.size(), 7u);
    for (int s : g.starTiles[i].stars) EXPECT_TRUE(s >= 0 && s <= 5) << s;
  }
  // The start's forced call moved the tiling counters once; the begin steps since did not.
  RunFrames(3);
  EXPECT_EQ(g.yNextWall, -9 * 512);
  EXPECT_EQ(g.yNextTiling, -384);

  g.width = 2400;
  GameTile(true);
  RunFrames(1);
  EXPECT_EQ(g.starTiles.size(), 22u);
  EXPECT_EQ(g.horTiles, 7);
  EXPECT_EQ(g.yNextTiling, -768);
}

TEST_F(BackdropTest, StarRowsWrapByTheFieldsPeriodAsTheyLeaveTheView) {
  const int stars = sprite_find("sprite_stars");
  struct Case {
    const char* name;
    double yBg, rowY;
    double rowYAfter;
    int firstDrawnColumn;  // -1: none drawn
    double drawnY;
  };
  // With yBg 0 a row stands at 4096 - its y on screen; the view spans 0 to 1000.
  const Case cases[] = {
      {"in view: drawn in every column, stays", 0, 3500, 3500, 0, 596},
      {"just inside the lower draw margin", 0, 4096 - 1191, 4096 - 1191, 0, 1191},
      {"below the margin, not yet wrapped", 0, 4096 - 1200, 4096 - 1200, -1, 0},
      {"far below: moves up one period after column 0", 0, 0, 4096, 1, 0},
      {"far above: moves down twice, then shows", 0, 3 * 4096, 4096, 2, 0},
      {"the scroll counts too", 500, 3500 + 500, 3500 + 500, 0, 596},
  };
  for (const Case& c : cases) {
    Game& g = game();
    g.yBg = c.yBg;
    g.starTiles.assign(1, StarSet(0, 7));
    g.starTiles[0].y = c.rowY;
    g.starTiles[0].stars = {0, 1, 2, 3, 4, 5, 0};
    g.planets.clear();
    const auto drawn = DrawOnce(stars);
    EXPECT_EQ(g.starTiles[0].y, c.rowYAfter) << c.name;
    std::vector<DrawnAt> expect;
    if (c.firstDrawnColumn >= 0)
      for (int j = c.firstDrawnColumn; j < 7; j++)
        expect.push_back({g.starTiles[0].stars[size_t(j)], 192.0 * j - 96, c.drawnY});
    EXPECT_EQ(drawn, expect) << c.name;
  }
}

TEST_F(BackdropTest, PlanetsStandApartAndWrapBySixPeriods) {
  Game& g = game();
  ASSERT_EQ(g.planets.size(), 6u);
  const double xs[6] = {100, 1100, 0, 900, 200, 800};
  for (size_t i = 0; i < 6; i++) {
    EXPECT_EQ(g.planets[i].x, xs[i]);
    EXPECT_EQ(g.planets[i].y, 4096.0 * double(i));
    EXPECT_GE(g.planets[i].sprite, 0);
  }
  g.starTiles.clear();

  // Planet 0 at yPlanet 500 stands at y 500, in view; planet 1 at 500 - 4096, far above: it wraps down
  // by 6 x 4096 and so lands far below.
  g.yPlanet = 500;
  const int p0 = g.planets[0].sprite;
  EXPECT_EQ(DrawOnce(p0), (std::vector<DrawnAt>{{0, 100, 500}}));
  EXPECT_EQ(g.planets[0].y, 0);
  for (size_t i = 1; i < 6; i++) EXPECT_EQ(g.planets[i].y, 4096.0 * double(i) - 6 * 4096) << i;

  // Scrolled so far that planet 0 is more than 1000 below the view: it moves up by six periods.
  g.yPlanet = 500 + 1600;
  EXPECT_TRUE(DrawOnce(p0).empty());
  EXPECT_EQ(g.planets[0].y, 6 * 4096);
}

TEST_F(BackdropTest, TheBannerCountsDownThenFades) {
  Game& g = game();
  g.bannerTimeOut = 2;
  g.bannerAlpha = 1;
  std::vector<double> alpha;
  for (int i = 0; i < 5; i++) {
    GameDrawBackdrop();
    alpha.push_back(g.bannerAlpha);
  }
  EXPECT_EQ(g.bannerTimeOut, 0);
  ASSERT_EQ(alpha.size(), 5u);
  EXPECT_EQ(alpha[0], 1);
  EXPECT_EQ(alpha[1], 1);
  EXPECT_NEAR(alpha[2], 0.95, 1e-9);
  EXPECT_NEAR(alpha[4], 0.85, 1e-9);
}

}  // namespace
