#include "gameplay/effects/trail.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/world_fixture.h"

namespace {

class TrailTest : public WorldTest {
 protected:
  // One draw at (x, y): the strip it recorded, empty when it drew none.
  std::vector<Vertex> DrawAt(double x, double y, double alpha = 0.5, bool frozen = false, bool slim = true) {
    w.draw.Reset();
    draw_trail(trail, x, y, 4, 20, 0x00FF00, -1, slim, alpha, frozen);
    const auto& cmds = w.draw.commands();
    if (cmds.empty()) return {};
    EXPECT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].type, DrawCmd::Triangles);
    EXPECT_TRUE(cmds[0].flag) << "a strip";
    EXPECT_EQ(cmds[0].id, -1);
    const auto v = w.draw.vertices(cmds[0]);
    return {v.begin(), v.end()};
  }
  WeaponTrail trail;
};

struct Expect {
  float x, y, alpha, u, v;
};

void ExpectStrip(const std::vector<Vertex>& got, const std::vector<Expect>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); i++) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << i;
    EXPECT_NEAR(got[i].alpha, want[i].alpha, 1e-6) << i;
    EXPECT_NEAR(got[i].u, want[i].u, 1e-6) << i;
    EXPECT_EQ(got[i].v, want[i].v) << i;
    EXPECT_EQ(got[i].color, 0x00FF00) << i;
  }
}

TEST_F(TrailTest, TheHistoryGrowsToLengthPlusOneAndTheRibbonTapers) {
  const size_t sizes[] = {2, 3, 4, 5, 5, 5};
  for (int k = 0; k < 6; k++) {
    const auto strip = DrawAt(10.0 * k, 0);
    EXPECT_EQ(trail.ArrayTrail.size(), sizes[k]) << k;
    EXPECT_EQ(strip.empty(), k < 2) << k;  // two points make no triangle
  }
  // Heading left toward the older points: +90 of the direction is down the screen. Half widths 7.5, 5,
  // 2.5, 0; opacity from twice 0.5 at the head; u the path length over the width.
  ExpectStrip(DrawAt(60, 0), {{60, 7.5, 1, 3, 0},
                              {60, -7.5, 1, 3, 1},
                              {50, 5, 0.75, 2.5, 0},
                              {50, -5, 0.75, 2.5, 1},
                              {40, 2.5, 0.5, 2, 0},
                              {40, -2.5, 0.5, 2, 1},
                              {30, 0, 0.25, 1.5, 0},
                              {30, 0, 0.25, 1.5, 1}});
  EXPECT_EQ(trail.ArrayTrail.size(), 5u);
  EXPECT_EQ(trail.ArrayTrail[0].x, 60);
  EXPECT_EQ(trail.ArrayTrail[1].x, 60);
  EXPECT_EQ(trail.ArrayTrail[4].x, 30);
}

TEST_F(TrailTest, OpacityIsClippedAndAFullRibbonKeepsItsWidth) {
  for (int k = 0; k < 5; k++) DrawAt(0, 10.0 * k);
  const auto strip = DrawAt(0, 50, 0.8, false, false);
  ASSERT_EQ(strip.size(), 8u);
  EXPECT_EQ(strip[0].alpha, 1);            // 1.6 at the head
  EXPECT_NEAR(strip[6].alpha, 0.4, 1e-6);  // 0.8 x 2 / 4 at the tail
  // Moving down the screen, so the ribbon spreads across x; not slim: 10 each side all along.
  for (size_t i = 0; i < 8; i += 2) {
    EXPECT_NEAR(strip[i + 1].x - strip[i].x, 20, 1e-4) << i;
  }
}

TEST_F(TrailTest, FrozenDrawsWithoutMovingTheHistory) {
  for (int k = 0; k < 6; k++) DrawAt(10.0 * k, 0);
  const auto before = trail.ArrayTrail;
  const auto strip = DrawAt(100, 0, 0.5, true);
  EXPECT_EQ(strip.size(), 8u);
  ASSERT_EQ(trail.ArrayTrail.size(), before.size());
  EXPECT_EQ(trail.ArrayTrail[0].x, 100);  // only the head follows the holder
  for (size_t i = 1; i < before.size(); i++) EXPECT_EQ(trail.ArrayTrail[i].x, before[i].x) << i;
}

TEST_F(TrailTest, PointsThatHaveNotMovedKeepTheDirectionSoTheRibbonDoesNotTwist) {
  // Climbing up the screen, then standing still for two frames: the head's points coincide.
  for (int k = 0; k < 4; k++) DrawAt(0, -10.0 * k);
  DrawAt(0, -30);
  const auto strip = DrawAt(0, -30);
  ASSERT_EQ(strip.size(), 8u);
  // Every pair has its first vertex on the same side (heading down the history: +90 is to the right).
  for (size_t i = 0; i < 8; i += 2) {
    EXPECT_GT(strip[i].x, strip[i + 1].x - 1e-4) << i;
    EXPECT_NEAR(strip[i].y, strip[i + 1].y, 1e-4) << i;
  }
  EXPECT_GT(strip[0].x, 0);  // the head has width, turned like the rest
}

}  // namespace
