#include "engine/particles.h"

#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/world.h"
#include "support/world_fixture.h"

namespace {

class ParticleSystemTest : public WorldTest {
 protected:
  ParticleSystemTest() {
    // A 40 x 20 sprite whose origin sits 10 right of and 5 below its top-left corner.
    w.sprites.LoadJson({{"bar", {{"size", {40, 20}}, {"origin", {10, 5}}, {"frames", 3}}},
                        {"dot", {{"size", {8, 8}}, {"origin", {4, 4}}}}},
                       ".");
    bar = w.sprites.Find("bar");
    dot = w.sprites.Find("dot");
    type.sprite = bar;
  }
  int bar = -1, dot = -1;
  PartType type;
  ParticleSystem sys;
};

TEST_F(ParticleSystemTest, MotionSpeedAndSizeChangeEveryFrameAndStopAtZero) {
  type.speedMin = type.speedMax = 3;
  type.speedIncr = -2;
  type.sizeMin = type.sizeMax = 0.05;
  type.sizeIncr = -0.02;
  type.direction(90, 90);
  type.lifeMin = type.lifeMax = 10;
  sys.Emit(type, 100, 100, w.random);

  sys.Update();  // moves 3 up, then speed 1, size 0.03
  sys.Update();  // moves 1 up, then speed 0 (not -1), size 0.01
  sys.Update();  // stays, size 0 (not below)
  const auto& p = sys.particles().at(0);
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_NEAR(p.y, 96, 1e-4);
  EXPECT_EQ(p.speed, 0);
  EXPECT_EQ(p.size, 0);
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifeInFramesThenGo) {
  type.lifeMin = type.lifeMax = 3;
  sys.Emit(type, 0, 0, w.random);
  type.lifeMin = 0, type.lifeMax = 0;  // a type with no life still shows for one frame
  sys.Emit(type, 0, 0, w.random);
  sys.Update();
  EXPECT_EQ(sys.size(), 1u);
  sys.Update();
  EXPECT_EQ(sys.size(), 1u);
  sys.Update();
  EXPECT_EQ(sys.size(), 0u);
}

TEST_F(ParticleSystemTest, QuadsAreTheSpriteFrameScaledAndTurnedAboutItsOrigin) {
  type.sizeMin = type.sizeMax = 2;
  type.orientMin = type.orientMax = 90;  // a quarter turn counter-clockwise on screen
  type.color = 0x3737C8;
  sys.Emit(type, 100, 50, w.random);
  DrawList list;
  sys.Draw(list, w.sprites);

  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCmd& c = list.commands()[0];
  EXPECT_EQ(c.type, DrawCmd::Triangles);
  EXPECT_EQ(c.id, bar);
  EXPECT_FALSE(c.flag);  // a list of triangles, not a strip
  const auto v = list.vertices(c);
  ASSERT_EQ(v.size(), 6u);
  // Corner (-10, -5) of the frame, doubled, turned: right goes up and down goes right.
  struct Corner {
    float x, y, u, v;
  };
  const Corner expect[] = {{100 - 10, 50 + 20, 0, 0}, {100 - 10, 50 - 60, 1, 0}, {100 + 30, 50 - 60, 1, 1},
                           {100 - 10, 50 + 20, 0, 0}, {100 + 30, 50 - 60, 1, 1}, {100 + 30, 50 + 20, 0, 1}};
  for (size_t i = 0; i < 6; i++) {
    EXPECT_NEAR(v[i].x, expect[i].x, 1e-3) << i;
    EXPECT_NEAR(v[i].y, expect[i].y, 1e-3) << i;
    EXPECT_EQ(v[i].u, expect[i].u) << i;
    EXPECT_EQ(v[i].v, expect[i].v) << i;
    EXPECT_EQ(v[i].color, 0x3737C8) << i;
  }
}

TEST_F(ParticleSystemTest, OrientationAlongTheMotionFollowsTheDirection) {
  type.orientRelative = true;
  type.direction(90, 90);
  type.speedMin = type.speedMax = 1;
  sys.Emit(type, 0, 0, w.random);
  DrawList list;
  sys.Draw(list, w.sprites);
  const auto v = list.vertices(list.commands().at(0));
  // The frame's right edge (x = 30 from the origin) points up the screen.
  EXPECT_NEAR(v[1].x, -5, 1e-3);
  EXPECT_NEAR(v[1].y, -30, 1e-3);
}

TEST_F(ParticleSystemTest, OneBatchPerSpriteFrameAndBlendAddingLightLast) {
  PartType glow = type;
  glow.blend = BlendMode::Add;
  PartType small = type;
  small.sprite = dot;
  for (int i = 0; i < 3; i++) sys.Emit(glow, i, 0, w.random);
  for (int i = 0; i < 4; i++) sys.Emit(type, i, 0, w.random);
  for (int i = 0; i < 2; i++) sys.Emit(small, i, 0, w.random);
  PartType gone = type;
  gone.sizeMin = gone.sizeMax = 0;  // nothing to see: not drawn
  sys.Emit(gone, 0, 0, w.random);

  DrawList list;
  sys.Draw(list, w.sprites);
  const auto& cmds = list.commands();
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].type, DrawCmd::Triangles);
  EXPECT_EQ(cmds[0].id, bar);
  EXPECT_EQ(cmds[0].count, 4u * 6);
  EXPECT_EQ(cmds[1].id, dot);
  EXPECT_EQ(cmds[1].count, 2u * 6);
  EXPECT_EQ(cmds[2].type, DrawCmd::Blend);
  EXPECT_EQ(BlendMode(cmds[2].flag), BlendMode::Add);
  EXPECT_EQ(cmds[3].id, bar);
  EXPECT_EQ(cmds[3].count, 3u * 6);
  EXPECT_EQ(cmds[4].type, DrawCmd::Blend);
  EXPECT_EQ(BlendMode(cmds[4].flag), BlendMode::Normal);
}

TEST_F(ParticleSystemTest, RandomFramesStayWithinTheSprite) {
  type.randomFrame = true;
  for (int i = 0; i < 60; i++) sys.Emit(type, 0, 0, w.random);
  DrawList list;
  sys.Draw(list, w.sprites);
  int frames = 0;
  for (const DrawCmd& c : list.commands()) {
    ASSERT_EQ(c.type, DrawCmd::Triangles);
    EXPECT_GE(c.f[0], 0);
    EXPECT_LT(c.f[0], 3);
    frames++;
  }
  EXPECT_EQ(frames, 3);  // sixty draws find all three frames
}

}  // namespace
