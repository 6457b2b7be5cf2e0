/*
 * Emits particles through the helper functions and reads the layers' lists back to check
 * direction, place, lifetime and drawing order. A fan or a directed burst leaves its direction on
 * the particle type, which later emits of that type share, so the setting outlives the call and
 * clearing the particles does not undo it. Tests that index into a list rely on particles standing
 * in the order they were emitted. Others run frames to see particles move, expire and get drawn.
 */
#include "gameplay/effects/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/math.h"
#include "foundation/easing.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "support/world_fixture.h"

namespace {

class ParticlesTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_WAITING);  // nothing left to make particles as it goes
    PartClearAll();
  }
  Particles& parts() { return the<Particles>(); }
  const std::vector<ParticleSystem::Particle>& Front() { return parts().front.particles(); }
  std::vector<double> FrontDirs() {
    std::vector<double> out;
    for (const auto& p : Front()) out.push_back(p.dir);
    return out;
  }
};

TEST_F(ParticlesTest, RingsAndFansFlyWhereTheirArgumentsSay) {
  struct Case {
    const char* name;
    // Rows hold plain function pointers, so building the table emits nothing; each row emits in
    // the loop, after the layers have been cleared.
    void (*emit)();
    std::vector<double> dirs;
  };
  // A ring of n steps by 360 / n from its start angle plus offset: 3 from 10 + 5 gives 15, 135,
  // 255. A fan of n steps by spread / (n - 1) from half the spread below its middle: 80 over 4
  // gaps is 20 a step from -40.
  const Case cases[] = {
      {"ring of four small sparks",
       [] { PartCircle(PartLayer::front, 300, 400, PART_SPARK_SMALL, 4, 0, 0); },
       {0, 90, 180, 270}},
      {"ring turned by offset",
       [] { PartCircle(PartLayer::front, 300, 400, PART_GEM, 3, 0, 10, 0, 0, 5); },
       {15, 135, 255}},
      {"fan of five dust",
       [] { PartRange(PartLayer::front, 300, 400, PART_DUST, 0, 80, 5); },
       {-40, -20, 0, 20, 40}},
      {"fan of two", [] { PartRange(PartLayer::front, 300, 400, PART_DUST, 180, 90, 2); }, {135, 225}},
      {"fan of one flies at its middle",
       [] { PartRange(PartLayer::front, 300, 400, PART_DUST, 70, 80, 1); },
       {70}},
      {"fan of none", [] { PartRange(PartLayer::front, 300, 400, PART_DUST, 70, 80, 0); }, {}},
  };
  for (const Case& c : cases) {
    PartClearAll();
    c.emit();
    const auto dirs = FrontDirs();
    ASSERT_EQ(dirs.size(), c.dirs.size()) << c.name;
    for (size_t i = 0; i < dirs.size(); i++) EXPECT_NEAR(dirs[i], c.dirs[i], 1e-4) << c.name << " #" << i;
    for (const auto& p : Front()) {
      EXPECT_FLOAT_EQ(p.x, 300) << c.name;
      EXPECT_FLOAT_EQ(p.y, 400) << c.name;
    }
  }
}

TEST_F(ParticlesTest, RingRadiusAndFanOffsetPlaceEachParticleAlongItsOwnDirection) {
  PartCircle(PartLayer::front, 0, 0, PART_SPARK, 4, 20, 90);
  // Starting at 90, the ring runs up, left, down, right; up is negative y, so the first particle
  // is at (0, -20).
  const float expectRing[4][2] = {{0, -20}, {-20, 0}, {0, 20}, {20, 0}};
  ASSERT_EQ(Front().size(), 4u);
  for (size_t i = 0; i < 4; i++) {
    EXPECT_NEAR(Front()[i].x, expectRing[i][0], 1e-4) << i;
    EXPECT_NEAR(Front()[i].y, expectRing[i][1], 1e-4) << i;
  }

  PartClearAll();
  PartRange(PartLayer::front, 0, 0, PART_DUST, 0, 80, 5, 30);
  for (const auto& p : Front()) EXPECT_NEAR(std::hypot(p.x, p.y), 30, 1e-3);

  PartClearAll();
  // Twenty fans of 7 give 140 particles, enough for the varying offsets to show more than ten
  // different whole distances between 0 and 30.
  for (int k = 0; k < 20; k++) PartRange(PartLayer::front, 0, 0, PART_DUST, 0, 80, 7, 30, 10, true);
  std::set<int> distances;
  for (const auto& p : Front()) {
    const double d = std::hypot(p.x, p.y);
    EXPECT_GE(d, 0);
    EXPECT_LE(d, 30 + 1e-3);
    EXPECT_NEAR(d, std::round(d), 1e-3);  // whole units out
    // A particle on the origin has no direction from it, so it is passed over; angle_difference
    // makes -40 and 320 count as the same heading.
    if (d > 0.5) {
      EXPECT_NEAR(angle_difference(point_direction(0, 0, p.x, p.y), p.dir), 0, 1e-2);
    }
    distances.insert(int(std::lround(d)));
  }
  EXPECT_GT(distances.size(), 10u);
}

TEST_F(ParticlesTest, EmittersLeaveTheirDirectionOnTheSharedType) {
  // The smoke type starts pointing down; a fan leaves its last direction behind for plain emits.
  PartType& smoke = *ParticleType(PART_SMOKE);
  EXPECT_EQ(smoke.dirMin, 260);
  EXPECT_EQ(smoke.dirMax, 280);
  PartRange(PartLayer::front, 0, 0, PART_SMOKE, 0, 80, 5);
  // Only the particles go; the type keeps 40, the fan's last direction (0 + 80 / 2), and the plain
  // emit below takes it.
  PartClearAll();
  Part(PART_SMOKE, 0, 0);
  ASSERT_EQ(Front().size(), 1u);
  EXPECT_NEAR(Front()[0].dir, 40, 1e-4);

  // Nothing ever turns the jet smoke.
  PartClearAll();
  PartCircle(PartLayer::front, 0, 0, PART_SMOKE, 6, 0, 0);
  // Fifty emits sample the 260 to 280 spread; they follow the six ring particles in the list,
  // hence the loop's start at index 6.
  for (int i = 0; i < 50; i++) Part(PART_JET_SMOKE, 0, 0);
  ASSERT_EQ(Front().size(), 56u);
  for (size_t i = 6; i < Front().size(); i++) {
    EXPECT_GE(Front()[i].dir, 260);
    EXPECT_LE(Front()[i].dir, 280);
  }

  // Slot 6 is slot 0's type itself: a burst through it turns the sparks too.
  PartClearAll();
  EXPECT_EQ(ParticleType(6), ParticleType(PART_SPARK));
  PartInDirRange(6, 0, 0, PartLayer::front, 123);
  Part(PART_SPARK, 0, 0);
  ASSERT_EQ(Front().size(), 2u);
  EXPECT_NEAR(Front()[1].dir, 123, 1e-4);
  EXPECT_EQ(Front()[0].sprite, Front()[1].sprite);
}

TEST_F(ParticlesTest, UnknownSlotsEmitNothingAndSaySo) {
  for (int slot : {-1, 14, 99}) {
    ClearLog();
    Part(slot, 0, 0);
    PartCircle(PartLayer::front, 0, 0, slot, 3);
    PartRange(PartLayer::front, 0, 0, slot, 0, 10, 3);
    EXPECT_TRUE(Front().empty()) << slot;
    EXPECT_TRUE(Logged("Particle type " + std::to_string(slot) + " does not exist; nothing is emitted"))
        << slot;
  }
}

TEST_F(ParticlesTest, ParticlesGoOnWhileTheGameIsFrozenAndEndWithTheirLife) {
  GameFreeze();
  RunFrames(2);
  ASSERT_EQ(the<Game>().spd, 0);
  PartInDirRange(PART_STREAK, 100, 100, PartLayer::back, 0);
  RunFrames(1);
  ASSERT_EQ(parts().back.size(), 1u);
  EXPECT_GT(parts().back.particles()[0].x, 100);  // moved right
  // One frame has passed since the emit, so 14 more reach the 15th, by which the streak is gone.
  RunFrames(14);
  EXPECT_EQ(parts().back.size(), 0u);  // a streak lives 15 frames
}

TEST_F(ParticlesTest, ClearingTheFieldEmptiesEveryLayer) {
  Part(PART_DEBRIS, 0, 0, PartLayer::front);
  Part(PART_DEBRIS, 0, 0, PartLayer::back);
  Part(PART_DEBRIS, 0, 0, PartLayer::backTop);
  GameClear();
  EXPECT_EQ(parts().front.size() + parts().back.size() + parts().backTop.size(), 0u);
}

// Marks its place in the draw list with a rectangle whose colour is its depth.
class DepthMark : public Instance {
 public:
  // Adding 1000 keeps the colour positive for a negative depth: -5 is stored as 995, and the test
  // takes the 1000 off again.
  void Draw() override { world().draw.Rect(0, 0, 1, 1, int(depth + 1000), 1, false); }
};

TEST_F(ParticlesTest, LayersDrawAtTheirDepthsAfterTheInstancesThere) {
  w.kinds.add<DepthMark>("DepthMark");
  for (double d : {2.0, 1.0, -5.0}) w.create<DepthMark>(0, 0)->depth = d;
  Part(PART_SMOKE, 0, 0, PartLayer::back);
  Part(PART_SMOKE, 0, 0, PartLayer::backTop);
  Part(PART_SMOKE, 0, 0, PartLayer::front);
  RunFrames(1);

  // The order of the marks and of the three layers' batches (told apart by where their particle was).
  std::vector<std::string> order;
  const int smoke = ParticleType(PART_SMOKE)->sprite;
  for (const DrawCmd& c : w.draw.commands()) {
    if (c.type == DrawCmd::Rect) order.push_back("mark " + std::to_string(c.color - 1000));
    if (c.type == DrawCmd::Triangles && c.id == smoke) order.push_back("particles");
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"mark 2", "particles", "mark 1", "particles", "mark -5", "particles"}));
}

}  // namespace
