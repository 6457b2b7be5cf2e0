#include "gameplay/effects/shadows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files.h"
#include "foundation/settings.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

struct Tile {
  double x, y, xscale;
  bool operator==(const Tile&) const = default;
};

class SideFillTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    RunFrames(1);  // the playfield's edges are worked out in the game object's end step
  }
  std::vector<Tile> TilesFor(const ViewRect& v) {
    w.view = v;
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

TEST_F(SideFillTest, TheBlurKeySavesTheFlippedSettingAndStartsTheProgramOver) {
  ASSERT_FALSE(the<Game>().blurred);
  const Handle oldGame = the<Game>().handle();
  w.input.SetKey("B", true);
  RunFrames(1);
  EXPECT_FALSE(w.exists(oldGame)) << "the program started over";
  EXPECT_TRUE(the<Game>().blurred) << "read back from the saved settings";
  const auto saved = JsonLoad(DataFile("game.txt"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)["cfg"]["blur"], true);

  w.input.SetKey("B", false);
  RunFrames(1);
  w.input.SetKey("B", true);
  RunFrames(1);
  EXPECT_FALSE(the<Game>().blurred);
  EXPECT_EQ((*JsonLoad(DataFile("game.txt")))["cfg"]["blur"], false);
}

// A stand-in static rock: draws its own sprite where a world object would, and names a shadow.
class RockStandIn : public Instance, public ShadowCaster {
 public:
  void Draw() override {
    draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  }
};
class MovingStandIn : public Instance {
 public:
  void Draw() override { draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, c_white, 1); }
};

class RockShadowTest : public WorldTest {};

TEST_F(RockShadowTest, AStaticRocksShadowTakesItsTransformOverTheRockAndUnderMovingObjects) {
  w.kinds.add<Shadows>("Shadows", "");
  w.kinds.add<RockStandIn>("RockStatic", "");
  w.kinds.add<MovingStandIn>("Mover", "");
  constexpr int kRock = 7, kShadow = 8, kMover = 9, kBare = 10;
  auto* mover = w.create<MovingStandIn>(300, 400);
  mover->depth = -5;
  mover->sprite_index = kMover;
  auto* rock = w.create<RockStandIn>(300, 400);
  rock->depth = 5;
  rock->sprite_index = kRock;
  rock->shadowSprite = kShadow;
  rock->image_xscale = -1.5, rock->image_yscale = 2, rock->image_angle = 30;
  rock->image_blend = 0x808080, rock->image_alpha = 0.7;
  auto* bare = w.create<RockStandIn>(0, 0);  // no shadow of its own: nothing extra
  bare->depth = 5;
  bare->sprite_index = kBare;
  w.create<Shadows>(0, 0);

  ASSERT_TRUE(w.Frame());
  std::vector<int> order;
  const DrawCmd* shadow = nullptr;
  for (const DrawCmd& c : w.draw.commands()) {
    if (c.type != DrawCmd::Sprite) continue;
    order.push_back(c.id);
    if (c.id == kShadow) shadow = &c;
  }
  EXPECT_EQ(order, (std::vector<int>{kRock, kBare, kShadow, kMover}));
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->f[0], 0);  // first frame
  EXPECT_EQ(shadow->f[1], 300);
  EXPECT_EQ(shadow->f[2], 400);
  EXPECT_EQ(shadow->f[3], -1.5f);
  EXPECT_EQ(shadow->f[4], 2);
  EXPECT_EQ(shadow->f[5], 30);
  EXPECT_EQ(shadow->color, 0x808080);
  EXPECT_FLOAT_EQ(shadow->alpha, 0.7f);
}

}  // namespace
