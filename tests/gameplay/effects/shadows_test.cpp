/*
 * Checks the black tiles that fill the view beyond the playfield's sides, the key that flips the
 * blur setting, and the shadow drawn over a static rock. The tile tests set a view, call Draw on
 * Shadows alone and read the recorded sprite commands back. The other two run whole frames, one
 * looking at the restarted game and its saved settings, the other at the order and transforms in
 * the draw list.
 */
#include "gameplay/effects/shadows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files.h"
#include "foundation/settings.h"
#include "gameplay/run/game.h"
#include "gameplay/world/rocks.h"
#include "support/world_fixture.h"

namespace {

// Equality is exact, member by member, which lets whole vectors of tiles be compared; xscale -1
// marks a tile spreading left from x, 1 one spreading right.
struct Tile {
  double x, y, xscale;
  bool operator==(const Tile&) const = default;
};

class SideFillTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_WAITING);
  }
  std::vector<Tile> TilesFor(const ViewRect& v) {
    w.view = v;
    // Drops the previous commands; without this, tiles of an earlier view would be counted again
    // for the next.
    w.draw.Reset();
    the<Shadows>().Draw();
    const int fill = sprite_find("sprite_fill_color_black");
    std::vector<Tile> out;
    for (const DrawCmd& c : w.draw.commands()) {
      EXPECT_EQ(c.type, DrawCmd::Sprite);
      if (c.id == fill) out.push_back({c.f[1], c.f[2], c.f[3]});
    }
    return out;
  }
};

TEST_F(SideFillTest, TilesStartBeyondEachEdgeWhereTheyBeginInsideTheView) {
  // The tile positions below rest on these edges: with a margin of 96 the left column begins at
  // -96 and the right at 1200 + 96 = 1296.
  ASSERT_EQ(the<Game>().left, 0);
  ASSERT_EQ(the<Game>().right, 1200);
  EXPECT_TRUE(TilesFor({0, 0, 1200, 1000, 0}).empty()) << "as wide as the playfield";
  EXPECT_TRUE(TilesFor({-96, 0, 1392, 1000, 0}).empty()) << "the first tiles would begin on the view's edges";

  // 300 beyond each side, 600 high: one column a side, three rows from the bottom up.
  EXPECT_EQ(
      TilesFor({-300, 0, 1800, 600, 0}),
      (std::vector<Tile>{
          {-96, 344, -1}, {1296, 344, 1}, {-96, 88, -1}, {1296, 88, 1}, {-96, -168, -1}, {1296, -168, 1}}));

  // 700 beyond each side, 256 high: three columns a side, two rows, column by column.
  const auto wide = TilesFor({-700, 1000, 2600, 256, 0});
  // The view reaches 700 - 96 = 604 past each first origin, which takes three columns of 256: -96,
  // -352, -608. Rows start at the bottom, 1256 - 256 = 1000, and one more at 744 is drawn although
  // the first already fills the height.
  EXPECT_EQ(wide, (std::vector<Tile>{{-96, 1000, -1},
                                     {1296, 1000, 1},
                                     {-96, 744, -1},
                                     {1296, 744, 1},
                                     {-352, 1000, -1},
                                     {1552, 1000, 1},
                                     {-352, 744, -1},
                                     {1552, 744, 1},
                                     {-608, 1000, -1},
                                     {1808, 1000, 1},
                                     {-608, 744, -1},
                                     {1808, 744, 1}}));
}

TEST_F(SideFillTest, EveryPointOfTheViewBeyondTheEdgesIsCovered) {
  // Views a zoom and a camera can give: on a character at either wall, zoomed far in or out.
  const std::vector<ViewRect> views = {{800, 0, 600, 960, 0},   {-200, 0, 600, 960, 0},  {1100, 500, 400, 640, 0},
                                       {-3000, 0, 7200, 11520, 0}, {900, -300, 1200, 1920, 0}, {-5000, 0, 600, 960, 0}};
  for (const ViewRect& v : views) {
    SCOPED_TRACE(std::to_string(v.x) + " " + std::to_string(v.w));
    const std::vector<Tile> tiles = TilesFor(v);
    // Each tile covers 256 x 256 from its origin, outward from the playfield.
    auto covered = [&](double px, double py) {
      for (const Tile& t : tiles) {
        // A flipped tile extends left of its origin: one at -96 covers -352 to -96.
        const double l = t.xscale < 0 ? t.x - kFillTile : t.x;
        if (px >= l && px <= l + kFillTile && py >= t.y && py <= t.y + kFillTile) return true;
      }
      return false;
    };
    int uncovered = 0;
    for (double px = v.x; px <= v.x + v.w; px += v.w / 40)
      for (double py = v.y; py <= v.y + v.h; py += v.h / 40)
        if ((px < -kFillMargin || px > 1200 + kFillMargin) && !covered(px, py)) uncovered++;
    EXPECT_EQ(uncovered, 0);
  }
}

TEST_F(SideFillTest, TheBlurKeySavesTheFlippedSettingAndStartsTheProgramOver) {
  ASSERT_FALSE(the<Game>().blurred);
  const Handle oldGame = the<Game>().handle();
  w.input.SetKey("B", true);
  RunFrames(1);
  // The restart replaces the Game instance, so the old one is known only by its handle and the new
  // one is looked up afresh.
  EXPECT_FALSE(w.exists(oldGame)) << "the program started over";
  EXPECT_TRUE(the<Game>().blurred) << "read back from the saved settings";
  const auto saved = JsonLoad(DataFile("game.txt"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)["cfg"]["blur"], true);

  // A frame with the key up makes the next SetKey a fresh press rather than the same one held on.
  w.input.SetKey("B", false);
  RunFrames(1);
  w.input.SetKey("B", true);
  RunFrames(1);
  EXPECT_FALSE(the<Game>().blurred);
  EXPECT_EQ((*JsonLoad(DataFile("game.txt")))["cfg"]["blur"], false);
}

// Marks its place in the draw list: a moving world object's stand-in.
class MovingStandIn : public Instance {
 public:
  void Draw() override { draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, c_white, 1); }
};

TEST_F(SideFillTest, AStaticRocksShadowTakesItsTransformOverTheRockAndUnderMovingObjects) {
  w.kinds.add<MovingStandIn>("MovingStandIn");
  constexpr int kMover = 9999;
  auto* mover = w.create<MovingStandIn>(300, 400);
  // The mover is created before the rock yet must be drawn last, so the order checked below cannot
  // come from creation order.
  mover->depth = -5;
  mover->sprite_index = kMover;
  RockStatic* rock = w.create<RockStatic>(300, 400);
  ASSERT_NE(rock, nullptr);
  ASSERT_GE(rock->shadowSprite, 0);
  // A plain draw would have scale 1, angle 0 and alpha 1; these values differ, so such a shadow
  // could not match the rock's command.
  rock->scale = 1.5, rock->dir = -1, rock->angle = 30;
  rock->image_blend = 0x808080, rock->image_alpha = 0.7;
  w.view = ViewRect{0, 0, 1200, 1920, 0};
  RunFrames(1);

  // Both pointers lead into the draw list, so no frame may run between the loop that sets them and
  // the checks.
  const DrawCmd* drawnRock = nullptr;
  const DrawCmd* shadow = nullptr;
  std::vector<int> order;
  for (const DrawCmd& c : w.draw.commands()) {
    if (c.type != DrawCmd::Sprite) continue;
    if (c.id == rock->sprite_index) {
      if (!drawnRock) drawnRock = &c;  // its own look; the second pass is the tinted copy
      order.push_back(1);
    }
    if (c.id == rock->shadowSprite) shadow = &c, order.push_back(2);
    if (c.id == kMover) order.push_back(3);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 1, 2, 3})) << "rock and its tinted copy, its shadow over it, then what moves";
  ASSERT_NE(drawnRock, nullptr);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->f[0], 0);  // first frame
  for (int i = 1; i <= 5; i++)
    EXPECT_EQ(shadow->f[i], drawnRock->f[i]) << "position, scales and angle #" << i;
  EXPECT_NE(shadow->f[3], 1) << "the rock's own scale and facing";
  EXPECT_EQ(shadow->color, drawnRock->color);
  EXPECT_EQ(shadow->alpha, drawnRock->alpha);
}

}  // namespace
